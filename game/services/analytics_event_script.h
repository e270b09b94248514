#pragma once
// Sends custom events to the engine's own analytics service. The newest one
// is Instance(); callers skip their event when there is none.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/kept_instance.h"
#include "packages/analytics/analytics_value.h"

namespace torvu {

class AnalyticsEventScript final : public Component, public KeptInstance<AnalyticsEventScript> {
 public:
  // Sends the event with the dictionary as it is, then writes a debug line of
  // the name, key and value run together for each pair. A null name is sent as "".
  void AddEngineEvent(std::string_view EventName, const AnalyticsDictionary& dictionary);
  void AddEngineEvent(const char* EventName, const AnalyticsDictionary& dictionary);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace torvu
