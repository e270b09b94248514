#pragma once
// The engine's own analytics service: custom events with a name and a
// dictionary, one JSON line each in engine_analytics.jsonl in the data folder.
#include <string_view>

#include "engine/core/engine.h"
#include "packages/analytics/analytics_value.h"
#include "packages/analytics/event_log_file.h"

namespace torvu {

class EngineAnalytics final : public Subsystem {
 public:
  static constexpr FramePhase kPhase = FramePhase::Game;
  static constexpr const char* kFileName = "engine_analytics.jsonl";

  explicit EngineAnalytics(Engine&) : file_(kFileName) {}

  // False when the event could not be written.
  bool CustomEvent(std::string_view name, const AnalyticsDictionary& data);

  std::filesystem::path Path() const { return file_.Path(); }

 private:
  EventLogFile file_;
};

}  // namespace torvu
