#include "packages/analytics/engine_analytics.h"

#include <nlohmann/json.hpp>

namespace torvu {

namespace {
using nlohmann::ordered_json;

ordered_json ValueOf(const AnalyticsValue& value) {
  return std::visit([](const auto& v) { return ordered_json(v); }, value);
}
}  // namespace

bool EngineAnalytics::CustomEvent(std::string_view name, const AnalyticsDictionary& data) {
  ordered_json line;
  line["event"] = name;
  line["data"] = ordered_json::object();
  // A key given twice keeps its last value, as a dictionary would.
  for (const auto& [key, value] : data) line["data"][key] = ValueOf(value);
  return file_.Append(line.dump(-1, ' ', false, ordered_json::error_handler_t::replace));
}

}  // namespace torvu
