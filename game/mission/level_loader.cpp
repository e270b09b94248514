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
#include "game/menus/info_dialoge.h"
#include "game/menus/level_select.h"
#include "game/mission/hud_menu_manager.h"
#include "game/services/analytics_event_script.h"
#include "game/services/analytics_events.h"

namespace torvu {

GameObject* LevelLoader::StoryLevel(const std::vector<Ref<GameObject>>& story, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= story.size()) return nullptr;
  return story[static_cast<std::size_t>(index)].get();
}

void LevelLoader::LogStart(std::string_view event, int levelIndex) const {
  if (AnalyticsEventScript* analytics = AnalyticsEventScript::Instance())
    analytics->AddEngineEvent(event, AnalyticsEvents::LevelIndex(levelIndex));
}

GameObject* LevelLoader::LevelOfMode(const ModeRules& mode) {
  switch (mode.level) {
    case MissionLevel::StoryLevel:
      levelToLoad = StoredStoryLevel(mode.story);
      return StoryLevel(mode.story == StoryLine::Two ? storyTwoLevels : levels, levelToLoad);
    case MissionLevel::TeamBattle: return teamBattle.get();
    case MissionLevel::DefendTheBase: return defendTheBase.get();
    case MissionLevel::ZombieRush: return zombieMode.get();
    case MissionLevel::None: return nullptr;
  }
  return nullptr;
}

// A story level counts from 1 in the start event; the other modes' one level is 1.
GameObject* LevelLoader::ChooseLevel() {
  if (testingGame) return StoryLevel(levels, levelNumber - 1);
  const ModeRules& mode = CurrentModeRules();
  GameObject* level = LevelOfMode(mode);
  if (level && !mode.levelStartEvent.empty())
    LogStart(mode.levelStartEvent, mode.level == MissionLevel::StoryLevel ? levelToLoad + 1 : 1);
  return level;
}

void LevelLoader::Start() {
  if (GameObject* level = ChooseLevel()) {
    level->SetActive(true);
    return;
  }
  const ModeRules& mode = CurrentModeRules();
  if (testingGame) NoLevelToPlay("has no level " + std::to_string(levelNumber) + " to test");
  else if (mode.level == MissionLevel::StoryLevel)
    NoLevelToPlay("has no level " + std::to_string(levelToLoad) + " of " + mode.name + " in this scene");
  else NoLevelToPlay("has no level for mode " + std::to_string(PlayerPrefsManager::GetMode()) + " in this scene");
}

// The player hears why before being sent back, rather than meeting an empty
// scene or a silent return to the menu.
void LevelLoader::NoLevelToPlay(const std::string& why) {
  const int back = testingGame ? Constants::Next::LevelSelection : CurrentModeRules().retryTarget;
  LogError(this, why + "; back to " + (back == Constants::Next::LevelSelection ? "level" : "mode") + " selection");
  HudMenuManager* hud = HudMenuManager::Instance();
  InfoDialoge* info = hud ? hud->infoMenu.get() : nullptr;
  if (!info) {
    LogError(this, "has no information popup to tell the player");
    Leave(back);
    return;
  }
  info->ShowInformation(kNoSuchMission);
  info->gameObject()->SetActive(true);
  StartCoroutine(LeaveOnceTold(back));
}

// The routine is the loader's: `this` outlives it.
Routine LevelLoader::LeaveOnceTold(int returnTarget) {
  co_await WaitUntil([this] { return !PlayerIsBeingTold(); });
  Leave(returnTarget);
}

bool LevelLoader::PlayerIsBeingTold() const {
  HudMenuManager* hud = HudMenuManager::Instance();
  InfoDialoge* info = hud ? hud->infoMenu.get() : nullptr;
  return info && info->gameObject()->activeInHierarchy();
}

void LevelLoader::Leave(int returnTarget) {
  PlayerPrefsManager::SetNext(returnTarget);
  Time::SetTimeScale(1);
  if (HudMenuManager* hud = HudMenuManager::Instance()) hud->LoadMenuLevel();
  else LogError(this, "has no HUD to leave the scene through");
}

void LevelLoader::VisitFields(FieldVisitor& v) {
  v.Field("levelToLoad", levelToLoad);
  v.Field("levels", levels);
  v.Field("storyTwoLevels", storyTwoLevels);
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
    if (!levels[k]) continue;
    const std::string home = InFirstStoryScene(static_cast<int>(k)) ? kStorySceneOne : kStorySceneTwo;
    if (scene != home)
      check.Breach("levels[" + std::to_string(k) + "]", "holds a level, but level selection loads story level " +
                                                           std::to_string(k) + " in " + home + ", not " + scene);
  }
  // Play loads every level of the second story in its own scene.
  const std::vector<Ref<GameObject>>& storyTwo = loader.storyTwoLevels;
  if (storyTwo.size() > GameData::kStoryTwoLevels)
    check.Breach("storyTwoLevels", "has " + std::to_string(storyTwo.size()) + " slots; the second story has " +
                                       std::to_string(GameData::kStoryTwoLevels) + " levels");
  for (std::size_t k = 0; k < storyTwo.size(); ++k) {
    if (storyTwo[k] && scene != kStorySceneTwo)
      check.Breach("storyTwoLevels[" + std::to_string(k) + "]",
                   std::string("holds a level, but the second story is played in ") + kStorySceneTwo + ", not " + scene);
  }
  const auto tested = static_cast<std::size_t>(loader.levelNumber - 1);
  const bool testsALevel = loader.levelNumber >= 1 && tested < levels.size() && levels[tested];
  if (loader.testingGame && !testsALevel)
    check.Breach("levelNumber", std::to_string(loader.levelNumber) + " is tested, but levels holds no such level");
}

}  // namespace

TORVU_COMPONENT(LevelLoader) { type.Rule(CheckLevelSlots); }

}  // namespace torvu
