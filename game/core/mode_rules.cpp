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
    // The second story's levels start no analytics event; their controls are
    // the ones the player controls show when the mission starts.
    {.number = Mode::StoryTwo,
     .name = "story two",
     .story = StoryLine::Two,
     .level = MissionLevel::StoryLevel,
     .objective = ObjectiveScreen::Story,
     .clockEndsMission = true,
     .keepsEnemyList = true,
     .levelCompleteEvent = Events::LevelComplete2,
     .levelFailEvent = Events::LevelFail2,
     .resultOffersNextLevel = true,
     .retryTarget = Next::LevelSelection},
    // The enemy team is counted by the battle itself (TeamBattleManager): a
    // companion who falls does not lose the battle, as it would a story level.
    {.number = Mode::TeamBattle,
     .name = "team battle",
     .level = MissionLevel::TeamBattle,
     .levelStartEvent = Events::PvpCityStart,
     .objective = ObjectiveScreen::TeamBattle},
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

const ModeRules& RulesOfMode(int mode) {
  for (const ModeRules& rules : kModes)
    if (rules.number == mode) return rules;
  return kNoMode;
}

const ModeRules& CurrentModeRules() { return RulesOfMode(PlayerPrefsManager::GetMode()); }

int StoredStoryLevel(StoryLine line) {
  switch (line) {
    case StoryLine::One: return PlayerPrefsManager::GetCurrentLevelOfStoryOne();
    case StoryLine::Two: return PlayerPrefsManager::GetCurrentLevelOfStoryTwo();
    case StoryLine::None: return 0;
  }
  return 0;
}

void StoreStoryLevel(StoryLine line, int level) {
  switch (line) {
    case StoryLine::One: PlayerPrefsManager::SetCurrentLevelOfStoryOne(level); return;
    case StoryLine::Two: PlayerPrefsManager::SetCurrentLevelOfStoryTwo(level); return;
    case StoryLine::None: return;
  }
}

}  // namespace torvu
