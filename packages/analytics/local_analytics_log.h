#pragma once
// The analytics SDK the game ships: every event becomes one JSON line in
// analytics_events.jsonl in the data folder, its parameters in order with
// their kinds kept (texts quoted, integers without a point, doubles with one).
#include "packages/analytics/analytics_sdk.h"
#include "packages/analytics/event_log_file.h"

namespace torvu {

class LocalAnalyticsLog final : public AnalyticsSdk {
 public:
  static constexpr const char* kFileName = "analytics_events.jsonl";

  LocalAnalyticsLog() : file_(kFileName) {}

  // Available when the log file can be appended to.
  std::future<DependencyStatus> CheckAndFixDependenciesAsync() override;
  void LogEvent(std::string_view name) override;
  void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override;

  std::filesystem::path Path() const { return file_.Path(); }

 private:
  EventLogFile file_;
};

}  // namespace torvu
