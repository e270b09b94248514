/*
 * Forwards each event to EngineAnalytics, then logs its pairs; an empty dictionary is still sent
 * but logs nothing.
 */
#include "game/services/analytics_event_script.h"

#include <string>

#include "engine/core/world.h"
#include "engine/core/log.h"
#include "engine/scene/registry.h"
#include "packages/analytics/engine_analytics.h"

namespace torvu {

TORVU_COMPONENT(AnalyticsEventScript) {}

void AnalyticsEventScript::Awake() { ClaimNewest(this); }

void AnalyticsEventScript::Start() { DontDestroyOnLoad(gameObject()); }

void AnalyticsEventScript::OnDestroy() { Release(this); }

void AnalyticsEventScript::AddEngineEvent(const char* EventName, const AnalyticsDictionary& dictionary) {
  // A string_view must not be built from a null pointer. The explicit string_view also selects the
  // other overload; a plain const char* would call this one again without end.
  AddEngineEvent(std::string_view(EventName ? EventName : ""), dictionary);
}

void AnalyticsEventScript::AddEngineEvent(std::string_view EventName, const AnalyticsDictionary& dictionary) {
  Engine::Get().Use<EngineAnalytics>().CustomEvent(EventName, dictionary);
  for (const auto& [key, value] : dictionary) Log::Debug(std::string(EventName) + key + TextForm(value));
}

}  // namespace torvu
