/*
 * Records the calls made by the services in public vectors and counters, and leaves the SDK's side
 * to the test: raising the initialization event, setting readiness per format, or fulfilling the
 * promise behind a dependency check. Nothing advances by itself, so a load does not make an ad
 * ready and a check stays pending until it is answered. Ad calls are stored as text such as "load
 * banner unit-1", which lets a test compare whole calls in order.
 */
#pragma once
// Doubles of the outside SDKs that a test drives by hand and reads back.
#include <array>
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
    // Success sticks: a later failure is still raised, but IsInitialized() stays true. The flag is
    // updated before the event so that a listener asking IsInitialized() gets the new state.
    initialized = initialized || success;
    OnSdkInitializedEvent.Raise(SdkConfiguration{success, success ? "" : "scripted failure"});
  }

  // Formats: what the service asked for, and the SDK's side, by hand.
  bool IsAdReady(AdFormat format, const std::string&) const override { return ready[Index(format)]; }
  void LoadAd(AdFormat format, const std::string& unit) override { calls.push_back("load " + Name(format, unit)); }
  void ShowAd(AdFormat format, const std::string& unit) override { calls.push_back("show " + Name(format, unit)); }
  void CreateAdView(AdFormat format, const std::string& unit, AdViewPosition position) override {
    calls.push_back("create " + Name(format, unit) + " at " + std::to_string(static_cast<int>(position)));
  }
  void ShowAdView(AdFormat format, const std::string& unit) override { calls.push_back("show " + Name(format, unit)); }
  void HideAdView(AdFormat format, const std::string& unit) override { calls.push_back("hide " + Name(format, unit)); }
  void ShowMediationDebugger() override { calls.push_back("debugger"); }

  // The enum value serves as index into both `ready` and kNames, so kNames must follow the order
  // of AdFormat.
  static std::size_t Index(AdFormat format) { return static_cast<std::size_t>(format); }
  static std::string Name(AdFormat format, const std::string& unit) {
    static constexpr const char* kNames[] = {"app-open", "banner", "interstitial", "rewarded", "mrec"};
    return std::string(kNames[Index(format)]) + " " + unit;
  }
  int CallCount(std::string_view call) const {
    int n = 0;
    // Whole-string matches only; the comparison adds 1 or 0.
    for (const std::string& c : calls) n += c == call;
    return n;
  }

  std::vector<std::string> keys;
  int initializeCalls = 0;
  bool initialized = false;
  // Readiness is kept per format, whichever unit is asked about.
  std::array<bool, kAdFormatCount> ready{};
  std::vector<std::string> calls;
};

class ScriptedAnalyticsSdk final : public AnalyticsSdk {
 public:
  struct LoggedEvent {
    std::string name;
    std::optional<std::vector<AnalyticsParameter>> parameters;  // nullopt: logged by name alone
  };

  std::future<DependencyStatus> CheckAndFixDependenciesAsync() override {
    // The promise stays here while the caller holds its future. When the vector grows the promises
    // are moved, which leaves the futures valid.
    checks.emplace_back();
    return checks.back().get_future();
  }
  void LogEvent(std::string_view name) override { events.push_back({std::string(name), std::nullopt}); }
  void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override {
    // The span only views the caller's memory, so the parameters are copied to outlast the call.
    events.push_back({std::string(name), std::vector<AnalyticsParameter>(parameters.begin(), parameters.end())});
  }

  // Completes the check number `index` (0 is the first), as the background task would.
  void AnswerCheck(std::size_t index, DependencyStatus status) { checks.at(index).set_value(status); }
  // Needs a check that has been started and not yet answered: back() on an empty vector is
  // undefined, and a second set_value throws.
  void AnswerLastCheck(DependencyStatus status) { checks.back().set_value(status); }

  std::vector<std::promise<DependencyStatus>> checks;
  std::vector<LoggedEvent> events;
};

}  // namespace torvu::testing
