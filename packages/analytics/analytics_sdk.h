#pragma once
// The analytics SDK as the game sees it: a dependency check that runs in the
// background, and events made of a name and typed parameters.
#include <cstdint>
#include <future>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/engine.h"

namespace torvu {

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdating,
  UnavailableUpdaterequired,
  UnavailableOther,
};

std::string_view DependencyStatusName(DependencyStatus status);

// A name with one value: a text, a 64-bit integer or a double.
struct AnalyticsParameter {
  using Value = std::variant<std::string, std::int64_t, double>;

  AnalyticsParameter(std::string parameterName, std::string text)
      : name(std::move(parameterName)), value(std::move(text)) {}
  AnalyticsParameter(std::string parameterName, const char* text)
      : name(std::move(parameterName)), value(std::string(text ? text : "")) {}
  AnalyticsParameter(std::string parameterName, std::int64_t number)
      : name(std::move(parameterName)), value(number) {}
  AnalyticsParameter(std::string parameterName, double number) : name(std::move(parameterName)), value(number) {}

  std::string name;
  Value value;

  bool operator==(const AnalyticsParameter&) const = default;
};

class AnalyticsSdk {
 public:
  virtual ~AnalyticsSdk() = default;
  // Checks (and where it can, fixes) what the SDK needs, as background work.
  virtual std::future<DependencyStatus> CheckAndFixDependenciesAsync() = 0;
  virtual void LogEvent(std::string_view name) = 0;
  virtual void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) = 0;
};

// The running engine's analytics SDK: the local event log unless a test put
// its own double in place.
class AnalyticsSdkService final : public Subsystem {
 public:
  static constexpr FramePhase kPhase = FramePhase::Game;
  explicit AnalyticsSdkService(Engine& engine);
  ~AnalyticsSdkService() override;

  AnalyticsSdk& sdk() { return *sdk_; }
  void Replace(std::unique_ptr<AnalyticsSdk> sdk);

 private:
  std::unique_ptr<AnalyticsSdk> sdk_;
};

}  // namespace torvu
