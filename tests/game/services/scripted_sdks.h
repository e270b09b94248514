#pragma once
// Doubles of the outside SDKs that a test drives by hand and reads back.
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "packages/ads/ads_sdk.h"
#include "packages/analytics/analytics_sdk.h"

namespace torvu::testing {

class ScriptedAdsSdk final : public AdsSdk {
 public:
  void SetSdkKey(const std::string& key) override { keys.push_back(key); }
  void InitializeSdk() override { ++initializeCalls; }
  bool IsInitialized() const override { return initialized; }

  // Delivers the outcome of an initialization, as the SDK would on the main thread.
  void ReportInitialized(bool success) {
    initialized = initialized || success;
    OnSdkInitializedEvent.Raise(SdkConfiguration{success, success ? "" : "scripted failure"});
  }

  std::vector<std::string> keys;
  int initializeCalls = 0;
  bool initialized = false;
};

class ScriptedAnalyticsSdk final : public AnalyticsSdk {
 public:
  struct LoggedEvent {
    std::string name;
    std::optional<std::vector<AnalyticsParameter>> parameters;  // nullopt: logged by name alone
  };

  std::future<DependencyStatus> CheckAndFixDependenciesAsync() override {
    checks.emplace_back();
    return checks.back().get_future();
  }
  void LogEvent(std::string_view name) override { events.push_back({std::string(name), std::nullopt}); }
  void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override {
    events.push_back({std::string(name), std::vector<AnalyticsParameter>(parameters.begin(), parameters.end())});
  }

  // Completes the check number `index` (0 is the first), as the background task would.
  void AnswerCheck(std::size_t index, DependencyStatus status) { checks.at(index).set_value(status); }
  void AnswerLastCheck(DependencyStatus status) { checks.back().set_value(status); }

  std::vector<std::promise<DependencyStatus>> checks;
  std::vector<LoggedEvent> events;
};

}  // namespace torvu::testing
