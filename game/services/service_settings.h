#pragma once
// Where the outside services' keys and ids come from: a value set by the host
// (or a test), else the environment variable of the same name, else the
// given default. Values are secrets: never log or show them.
#include <string>
#include <string_view>

namespace torvu {

class ServiceSettings {
 public:
  static constexpr const char* kAdsSdkKey = "TORVU_ADS_SDK_KEY";

  static std::string Get(std::string_view name, std::string_view fallback);
  static void Set(std::string_view name, std::string value);
  static void Clear(std::string_view name);
  static void ClearAll();
};

}  // namespace torvu
