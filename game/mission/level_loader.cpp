/*
 * On Start one level object is picked and switched on: a fixed slot while testing, otherwise the
 * object that the current mode's rules name. The story index read on the way stays in levelToLoad,
 * where the start event and the failure message pick it up. When the choice comes back null, the
 * reason is logged and the HUD is asked to leave for level selection. Apart from play, a table
 * rule compares the filled level slots with the scene that level selection loads them in.
 */
#include "game/mission/level_loader.h"

#include "engine/core/component_log.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "engine/scene/table_check.h"
#include "game/core/constants.h"
#include "game/core/game_data.h"
#include "game/core/mode_rules.h"
#include "game/core/player_prefs_manager.h"
#include "game/menus/level_select.h"
#include "game/mission/hud_menu_manager.h"
#include "game/services/analytics_event_script.h"
#include "game/services/analytics_events.h"

namespace torvu {

// An index out of range and an empty slot both give null, which Start handles as a missing level.
// While testing, levelNumber 0 arrives here as -1.
GameObject* LevelLoader::StoryLevel(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= levels.size()) return nullptr;
  return levels[static_cast<std::size_t>(index)].get();
}

void LevelLoader::LogStart(std::string_view event, int levelIndex) const {
  // With no analytics instance the event is dropped and the level still starts.
  if (AnalyticsEventScript* analytics = AnalyticsEventScript::Instance())
    analytics->AddEngineEvent(event, AnalyticsEvents::LevelIndex(levelIndex));
}

GameObject* LevelLoader::LevelOfMode(MissionLevel kind) {
  switch (kind) {
    case MissionLevel::StoryLevel:
      // Written before the lookup, so the failure message can name the index even when the scene
      // has no such level.
      levelToLoad = PlayerPrefsManager::GetCurrentLevelOfStoryOne();
      return StoryLevel(levelToLoad);
    case MissionLevel::TeamBattle: return teamBattle.get();
    case MissionLevel::DefendTheBase: return defendTheBase.get();
    case MissionLevel::ZombieRush: return zombieMode.get();
    case MissionLevel::None: return nullptr;
  }
  return nullptr;
}

// A story level counts from 1 in the start event; the other modes' one level is 1.
GameObject* LevelLoader::ChooseLevel() {
  // Testing ignores the stored mode and logs no start event; levelNumber 1 is slot 0.
  if (testingGame) return StoryLevel(levelNumber - 1);
  const ModeRules& mode = CurrentModeRules();
  GameObject* level = LevelOfMode(mode.level);
  // Only a level that was found is announced. Story index 4 is logged as level 5.
  if (level && !mode.levelStartEvent.empty())
    LogStart(mode.levelStartEvent, mode.level == MissionLevel::StoryLevel ? levelToLoad + 1 : 1);
  return level;
}

void LevelLoader::Start() {
  if (GameObject* level = ChooseLevel()) {
    level->SetActive(true);
    return;
  }
  if (testingGame) {
    BackToLevelSelection("has no level " + std::to_string(levelNumber) + " to test");
    return;
  }
  if (CurrentModeRules().level == MissionLevel::StoryLevel)
    BackToLevelSelection("has no story level " + std::to_string(levelToLoad) + " in this scene");
  else
    BackToLevelSelection("has no level for mode " + std::to_string(PlayerPrefsManager::GetMode()) + " in this scene");
}

void LevelLoader::BackToLevelSelection(const std::string& why) {
  LogError(this, why + "; back to level selection");
  // Stored before the HUD is called, because LoadMenuLevel picks its scene by the stored return
  // target.
  PlayerPrefsManager::SetNext(Constants::Next::LevelSelection);
  Time::SetTimeScale(1);
  if (HudMenuManager* hud = HudMenuManager::Instance()) hud->LoadMenuLevel();
  else LogError(this, "has no HUD to leave the scene through");
}

void LevelLoader::VisitFields(FieldVisitor& v) {
  v.Field("levelToLoad", levelToLoad);
  v.Field("levels", levels);
  v.Field("teamBattle", teamBattle);
  v.Field("defendTheBase", defendTheBase);
  v.Field("zombieMode", zombieMode);
  v.Field("testingGame", testingGame);
  v.Field("levelNumber", levelNumber);
}

namespace {

// A filled slot is a level of this scene by the table level selection loads
// by; an empty one is a level of the other story scene (or one not built yet).
void CheckLevelSlots(const LevelLoader& loader, TableCheck& check) {
  const std::vector<Ref<GameObject>>& levels = loader.levels;
  if (levels.size() > GameData::kStoryOneLevels)
    check.Breach("levels", "has " + std::to_string(levels.size()) + " slots; the story has " +
                               std::to_string(GameData::kStoryOneLevels) + " levels");
  const std::string scene = check.FileStem();
  for (std::size_t k = 0; k < levels.size(); ++k) {
    // An empty slot is allowed here; only filled ones have to match the scene's file name.
    if (!levels[k]) continue;
    const std::string home = InFirstStoryScene(static_cast<int>(k)) ? kStorySceneOne : kStorySceneTwo;
    if (scene != home)
      check.Breach("levels[" + std::to_string(k) + "]", "holds a level, but level selection loads story level " +
                                                           std::to_string(k) + " in " + home + ", not " + scene);
  }
  // For levelNumber 0 the cast gives a huge index, but the test for at least 1 stops the
  // expression before levels is read with it.
  const auto tested = static_cast<std::size_t>(loader.levelNumber - 1);
  const bool testsALevel = loader.levelNumber >= 1 && tested < levels.size() && levels[tested];
  if (loader.testingGame && !testsALevel)
    check.Breach("levelNumber", std::to_string(loader.levelNumber) + " is tested, but levels holds no such level");
}

}  // namespace

TORVU_COMPONENT(LevelLoader) { type.Rule(CheckLevelSlots); }

}  // namespace torvu
