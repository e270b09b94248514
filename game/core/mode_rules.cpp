/*
 * Holds the table of game modes and finds a row in it by mode number. Callers get a reference to a
 * constant row, which stays valid for the whole run, and an unknown number yields a default row,
 * so no caller has to test for null.
 */
#include "game/core/mode_rules.h"

#include <array>

#include "game/core/player_prefs_manager.h"
#include "game/services/analytics_events.h"

namespace torvu {
namespace {

namespace Events = AnalyticsEvents;
using Mode = Constants::Mode;
using Next = Constants::Next;

constexpr ModeRules kNoMode{};

// Fields left out take the defaults of ModeRules: zombie rush names no retryTarget and so returns
// to ModeSelection. A sixth mode needs the array size raised as well.
constexpr std::array<ModeRules, 5> kModes = {{
    {.number = Mode::StoryOne,
     .name = "story one",
     .story = StoryLine::One,
     .level = MissionLevel::StoryLevel,
     .levelStartEvent = Events::LevelStart,
     .objective = ObjectiveScreen::Story,
     .controls = StartControls::StoryOneLevel,
     .clockEndsMission = true,
     .keepsEnemyList = true,
     .levelCompleteEvent = Events::LevelComplete,
     .levelFailEvent = Events::LevelFail,
     .resultOffersNextLevel = true,
     .retryTarget = Next::LevelSelection},
    // The second story's levels are not made yet: its scene brings none to life.
    {.number = Mode::StoryTwo,
     .name = "story two",
     .story = StoryLine::Two,
     .objective = ObjectiveScreen::Story,
     .clockEndsMission = true,
     .levelCompleteEvent = Events::LevelComplete2,
     .levelFailEvent = Events::LevelFail2},
    {.number = Mode::TeamBattle,
     .name = "team battle",
     .level = MissionLevel::TeamBattle,
     .levelStartEvent = Events::PvpCityStart},
    {.number = Mode::DefendTheBase,
     .name = "defend the base",
     .level = MissionLevel::DefendTheBase,
     .levelStartEvent = Events::DefendTheBaseStart,
     .objective = ObjectiveScreen::DefendTheBase,
     .controls = StartControls::DefendTheBase,
     .arrowsStrikeHitZones = true},
    {.number = Mode::ZombieRush,
     .name = "zombie rush",
     .level = MissionLevel::ZombieRush,
     .levelStartEvent = Events::ZombieRushStart,
     .objective = ObjectiveScreen::ZombieRush,
     .arrowsStrikeHitZones = true},
}};

}  // namespace

// Matched by number, not by position, so rows may be reordered. Numbers such as 0 or 6 match no
// row and get kNoMode.
const ModeRules& RulesOfMode(int mode) {
  for (const ModeRules& rules : kModes)
    if (rules.number == mode) return rules;
  return kNoMode;
}

// Looks the mode up at each call; a reference kept from an earlier call still names the earlier
// row.
const ModeRules& CurrentModeRules() { return RulesOfMode(PlayerPrefsManager::GetMode()); }

}  // namespace torvu
