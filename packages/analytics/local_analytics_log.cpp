/*
 * Builds one JSON line per event and hands it to the log file, which does the writing and failure
 * reporting. The dependency check tries the same path in the background and answers through a
 * future.
 */
#include "packages/analytics/local_analytics_log.h"

#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/background_work.h"

namespace torvu {

namespace {
using nlohmann::ordered_json;

ordered_json ValueOf(const AnalyticsParameter::Value& value) {
  return std::visit([](const auto& v) { return ordered_json(v); }, value);
}

std::string EventLine(std::string_view name, std::span<const AnalyticsParameter> parameters) {
  ordered_json line;
  line["event"] = name;
  line["parameters"] = ordered_json::array();
  // An array of name and value objects, not one keyed object, so two parameters with the same name
  // both stay: [{"name":"level","value":3},{"name":"level","value":4}].
  for (const AnalyticsParameter& parameter : parameters)
    line["parameters"].push_back({{"name", parameter.name}, {"value", ValueOf(parameter.value)}});
  // Replaces bytes that are not UTF-8 instead of throwing.
  return line.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}
}  // namespace

std::future<DependencyStatus> LocalAnalyticsLog::CheckAndFixDependenciesAsync() {
  // The path is taken here, on the main thread; the check only touches the file.
  const std::filesystem::path file = Path();
  // Starting the work can throw when no thread is to be had. The caller then gets a future that is
  // already filled, and handles it like any other answer.
  try {
    return BackgroundWork::Start([file] {
      if (file.empty()) return DependencyStatus::UnavailableMissing;
      return CanAppendTo(file) ? DependencyStatus::Available : DependencyStatus::UnavailablePermission;
    });
  } catch (const std::system_error& e) {
    Log::Error(std::string("analytics dependency check not started: ") + e.what());
    std::promise<DependencyStatus> failed;
    failed.set_value(DependencyStatus::UnavailableOther);
    return failed.get_future();
  }
}

// The empty span still writes "parameters":[], so both overloads give lines of the same shape.
void LocalAnalyticsLog::LogEvent(std::string_view name) { LogEvent(name, {}); }

void LocalAnalyticsLog::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
  file_.Append(EventLine(name, parameters));
}

}  // namespace torvu
