#pragma once
// The analytics events the game sends, and the parameters they carry.
#include <string>
#include <string_view>

#include "packages/analytics/analytics_value.h"

namespace torvu::AnalyticsEvents {

// To the analytics SDK, through AnalyticsManager.
inline constexpr std::string_view AdRevenue = "ad_revenue";  // revenue, currency, ad_network, ad_unit, ad_placement
inline constexpr std::string_view AdRevenueCurrency = "USD";
inline constexpr std::string_view MissionStart = "mission_start";
inline constexpr std::string_view MissionCompleted = "mission_completed";
inline constexpr std::string_view MissionFailed = "mission_failed";

// To the engine's analytics service, through AnalyticsEventScript, each with "level_index".
inline constexpr std::string_view LevelStart = "level_start";
inline constexpr std::string_view PvpCityStart = "pvp_city_start";
inline constexpr std::string_view DefendTheBaseStart = "defend_the_base_start";
inline constexpr std::string_view ZombieRushStart = "zombie_rush_start";
inline constexpr std::string_view LevelComplete = "level_complete";
inline constexpr std::string_view LevelComplete2 = "level_complete_2";
inline constexpr std::string_view LevelFail = "level_fail";
inline constexpr std::string_view LevelFail2 = "level_fail_2";
inline constexpr std::string_view DefendTheBaseCompleted = "defend_the_base_completed";
inline constexpr std::string_view ZombieRushCompleted = "zombie_rush_completed";

inline constexpr std::string_view LevelIndexKey = "level_index";

// {"level_index": the number as decimal text}. Story levels count from 1
// (the stored 0-based level plus one); the other modes always send 1.
inline AnalyticsDictionary LevelIndex(int levelIndex) {
  return {{std::string(LevelIndexKey), std::to_string(levelIndex)}};
}

}  // namespace torvu::AnalyticsEvents
