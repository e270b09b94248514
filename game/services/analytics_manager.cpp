/*
 * Gates the game's analytics events behind an asynchronous dependency check. Enabling the kept
 * instance starts the check, a coroutine polls its future, and the result sets sdkInitialized. The
 * logging methods ask DropsEvent first, so events sent before a successful check are lost, not
 * queued. Event values reach the SDK as typed parameters or as text.
 */
#include "game/services/analytics_manager.h"

#include <chrono>
#include <exception>
#include <type_traits>

#include "engine/core/component_log.h"
#include "engine/core/world.h"
#include "engine/core/log.h"
#include "engine/scene/registry.h"

namespace torvu {

TORVU_COMPONENT(AnalyticsManager) {
  type.Op("InitializeAnalytics", &AnalyticsManager::InitializeAnalytics)
      .Op("LogMissionStart", &AnalyticsManager::LogMissionStart)
      .Op("LogMissionCompleted", &AnalyticsManager::LogMissionCompleted)
      .Op("LogMissionFailed", &AnalyticsManager::LogMissionFailed);
}

namespace {
// A zero wait polls without blocking the frame. A future with no state counts as ready, since
// waiting on it is not allowed and StatusOf turns it into a failure.
bool IsReady(const std::future<DependencyStatus>& check) {
  return !check.valid() || check.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// Takes the result, which a future yields only once. An exception stored by the check is rethrown
// by get, and is logged and reported as UnavailableOther so that it does not escape into the
// coroutine.
DependencyStatus StatusOf(std::future<DependencyStatus>& check) {
  if (!check.valid()) return DependencyStatus::UnavailableOther;
  try {
    return check.get();
  } catch (const std::exception& e) {
    Log::Error(std::string("analytics dependency check failed: ") + e.what());
    return DependencyStatus::UnavailableOther;
  }
}

AnalyticsParameter ParameterOf(const std::string& name, const AnalyticsValue& value) {
  return std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        // Strings, 64-bit integers and doubles keep their type; a value of any other type is sent
        // as its text.
        if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::int64_t> || std::is_same_v<T, double>)
          return AnalyticsParameter(name, v);
        else return AnalyticsParameter(name, TextForm(value));
      },
      value);
}
}  // namespace

AnalyticsSdk& AnalyticsManager::Sdk() { return Engine::Get().Use<AnalyticsSdkService>().sdk(); }

void AnalyticsManager::Awake() {
  if (!ClaimFirst(this)) {
    Destroy(gameObject());
    return;
  }
  DontDestroyOnLoad(gameObject());
}

void AnalyticsManager::OnEnable() {
  // A copy turned away in Awake must not start a check of its own.
  if (IsKept(this)) InitializeAnalytics();
}

void AnalyticsManager::OnDestroy() { Release(this); }

// Can run repeatedly, on each enable or by name. sdkInitialized keeps its earlier value until the
// new check finishes.
void AnalyticsManager::InitializeAnalytics() {
  // Only the newest check may set the flag.
  StopCoroutine(dependencyCheck_);
  dependencyCheck_ = StartCoroutine(AwaitDependencyCheck(Sdk().CheckAndFixDependenciesAsync()));
}

// The future is a by-value parameter and so lives in the coroutine's frame, which keeps the
// reference held by the lambda valid across the wait.
Routine AnalyticsManager::AwaitDependencyCheck(std::future<DependencyStatus> check) {
  co_await WaitUntil([&check] { return IsReady(check); });
  OnDependencyCheckDone(StatusOf(check));
}

void AnalyticsManager::OnDependencyCheckDone(DependencyStatus status) {
  // Assigned on either outcome, so a later failed check turns event sending off again.
  sdkInitialized = status == DependencyStatus::Available;
  if (sdkInitialized) Log::Debug("analytics SDK initialized");
  else LogError(this, "could not resolve all analytics SDK dependencies: " + std::string(DependencyStatusName(status)));
}

// True tells the caller to stop; the dropped event leaves only a debug line.
bool AnalyticsManager::DropsEvent(std::string_view eventName) const {
  if (sdkInitialized) return false;
  Log::Debug("analytics SDK is not initialized; event '" + std::string(eventName) + "' dropped");
  return true;
}

std::vector<AnalyticsParameter> AnalyticsManager::ToParameters(const AnalyticsDictionary& eventParameters) {
  std::vector<AnalyticsParameter> parameters;
  parameters.reserve(eventParameters.size());
  for (const auto& [name, value] : eventParameters) parameters.push_back(ParameterOf(name, value));
  return parameters;
}

void AnalyticsManager::LogCustomEvent(std::string_view eventName, const AnalyticsDictionary* eventParameters) {
  if (DropsEvent(eventName)) return;
  if (!eventParameters) {
    Sdk().LogEvent(eventName);
    return;
  }
  // Held in a local so that the parameters outlive the call they are passed to.
  const std::vector<AnalyticsParameter> parameters = ToParameters(*eventParameters);
  Sdk().LogEvent(eventName, parameters);
}

void AnalyticsManager::LogCustomEvent(std::string_view eventName) {
  if (DropsEvent(eventName)) return;
  Sdk().LogEvent(eventName);
}

void AnalyticsManager::LogCustomEvent(std::string_view eventName, std::span<const AnalyticsParameter> parameters) {
  if (DropsEvent(eventName)) return;
  Sdk().LogEvent(eventName, parameters);
}

void AnalyticsManager::LogMission(std::string_view eventName, std::string_view missionInfo) {
  if (DropsEvent(eventName)) return;
  Log::Debug(missionInfo);
  const AnalyticsParameter parameter("mission_info", std::string(missionInfo));
  // The single parameter is passed as a span of length 1, with no vector needed.
  Sdk().LogEvent(eventName, std::span<const AnalyticsParameter>(&parameter, 1));
}

void AnalyticsManager::LogMissionStart(const std::string& missionInfo) { LogMission("mission_start", missionInfo); }
void AnalyticsManager::LogMissionCompleted(const std::string& missionInfo) {
  LogMission("mission_completed", missionInfo);
}
void AnalyticsManager::LogMissionFailed(const std::string& missionInfo) { LogMission("mission_failed", missionInfo); }

}  // namespace torvu
