/*
 * Keeps the host's values in one process-wide map that is consulted before the environment on
 * every Get, so Set and Clear take effect at once.
 */
#include "game/services/service_settings.h"

#include <cstdlib>
#include <map>

namespace torvu {

namespace {
std::map<std::string, std::string, std::less<>>& Values() {
  static std::map<std::string, std::string, std::less<>> values;
  return values;
}
}  // namespace

std::string ServiceSettings::Get(std::string_view name, std::string_view fallback) {
  const auto& values = Values();
  if (auto it = values.find(name); it != values.end()) return it->second;
  const std::string variable(name);
  // An empty environment variable counts as unset and yields the fallback, whereas an empty value
  // given to Set is returned as it is.
  if (const char* fromEnvironment = std::getenv(variable.c_str()); fromEnvironment && *fromEnvironment)
    return fromEnvironment;
  return std::string(fallback);
}

void ServiceSettings::Set(std::string_view name, std::string value) { Values()[std::string(name)] = std::move(value); }

void ServiceSettings::Clear(std::string_view name) {
  auto& values = Values();
  if (auto it = values.find(name); it != values.end()) values.erase(it);
}

void ServiceSettings::ClearAll() { Values().clear(); }

}  // namespace torvu
