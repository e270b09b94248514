#pragma once
// The game's service for the analytics SDK. The first one survives scene
// loads; later copies destroy themselves. Each time it is enabled it asks the
// SDK to check its dependencies in the background and carries on with the
// answer on the main thread. Until the SDK is known to be usable every event
// is dropped (with a debug line), not queued.
#include <future>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/kept_instance.h"
#include "packages/analytics/analytics_sdk.h"
#include "packages/analytics/analytics_value.h"

namespace torvu {

class AnalyticsManager final : public Component, public KeptInstance<AnalyticsManager> {
 public:
  bool SdkInitialized() const { return sdkInitialized; }
  void SetSdkInitialized(bool initialized) { sdkInitialized = initialized; }

  void InitializeAnalytics();

  // Each value becomes a parameter of its own kind: a text, a 64-bit integer
  // or a double; any other value goes as its text ("5" for a 32-bit 5). A null
  // dictionary logs the event with no parameters.
  void LogCustomEvent(std::string_view eventName, const AnalyticsDictionary* eventParameters);
  void LogCustomEvent(std::string_view eventName);
  void LogCustomEvent(std::string_view eventName, std::span<const AnalyticsParameter> parameters);

  void LogMissionStart(const std::string& missionInfo);
  void LogMissionCompleted(const std::string& missionInfo);
  void LogMissionFailed(const std::string& missionInfo);

  // The SDK parameters a dictionary's values become, in its order.
  static std::vector<AnalyticsParameter> ToParameters(const AnalyticsDictionary& eventParameters);

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  Routine AwaitDependencyCheck(std::future<DependencyStatus> check);
  void OnDependencyCheckDone(DependencyStatus status);
  bool DropsEvent(std::string_view eventName) const;
  void LogMission(std::string_view eventName, std::string_view missionInfo);
  static AnalyticsSdk& Sdk();

  bool sdkInitialized = false;
  RoutineId dependencyCheck_ = 0;
};

}  // namespace torvu
