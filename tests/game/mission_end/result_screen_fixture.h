/*
 * Sets up the state a mission-end test starts from, with short calls to end a level and see what
 * came of it. ResultFixture opens the store and data folder, builds the HUD and screen, joins them
 * both ways and resets the static state that outlives a single test. A test then picks level and
 * cash, calls a win or lose helper, and steps frames before it reads labels, panels, sounds or
 * events. ResultTable and MakeResultScreen also serve tests with an engine of their own; such a
 * caller must set the HUD's gameOverMenu itself.
 */
#pragma once
// A result screen wired to a HUD with its own game-data table, over an engine
// with a sound player, a preference store and a data folder of their own.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/text.h"
#include "game/core/constants.h"
#include "game/core/game_data.h"
#include "game/core/player_prefs_manager.h"
#include "game/mission/hud_menu_manager.h"
#include "game/mission_end/game_over_menu_manager.h"
#include "game/sound_fixture.h"
#include "packages/analytics/engine_analytics.h"
#include "packages/tween/tween_animation.h"
#include "tests/engine/platform/temp_folder.h"

namespace torvu::testing {

// The Text sits on the same object as the animation, so a test holding only the animation can
// reach the displayed text through its gameObject.
inline TweenAnimation* MakeRevealLabel(const char* name) {
  GameObject* object = GameObject::Create(name);
  object->AddComponent<Text>();
  return object->AddComponent<TweenAnimation>();
}

// The story-one table: level i pays from 100 × (i + 1); story two from 1000 × (i + 1).
inline std::shared_ptr<GameData> ResultTable() {
  auto table = std::make_shared<GameData>();
  for (int i = 0; i < 19; ++i) table->levelCash_StoryOne.push_back(100 * (i + 1));
  for (int i = 0; i < 5; ++i) table->levelCash_StoryTwo.push_back(1000 * (i + 1));
  // Tests count on these round figures: a skip takes 900 cash to 400, and a win takes 1600
  // experience to 1700.
  table->skipLevelPrice = 500;
  table->levelExperience = 100;
  return table;
}

// Builds the screen asleep; Open() sets the flags a mission's end would and shows it.
inline GameOverMenuManager* MakeResultScreen(HudMenuManager* hud) {
  GameObject* root = GameObject::Create("GameOverMenu");
  // Put to sleep before the component is added, so the references below are all in place when the
  // screen first becomes active.
  root->SetActive(false);
  auto* screen = root->AddComponent<GameOverMenuManager>();
  screen->hudMenu = hud;
  // Panels are separate objects, not children of the root, so they are reached through the
  // screen's fields and not by a path. They start closed so that a test can tell when one is
  // opened.
  auto panel = [](const char* name) {
    GameObject* object = GameObject::Create(name);
    object->SetActive(false);
    return Ref<GameObject>(object);
  };
  screen->collectRewardMenu = panel("CollectReward");
  screen->victoryMenu = panel("Victory");
  screen->victoryTutorialMenu = panel("VictoryTutorial");
  screen->doubleRewardButton = panel("DoubleReward");
  screen->doubleRewardButton->SetActive(true);
  screen->nextButton = panel("Next");
  screen->homeButton = panel("Home");
  screen->resultDefendBaseMenu = panel("DefendBase");
  screen->resultZombieMenu = panel("Zombie");
  screen->failedMenu = panel("Failed");
  screen->skipMenu = panel("SkipMenu");
  screen->skipButton = panel("Skip");
  screen->RateUsMenu = panel("RateUs");
  // Each pair holds the address of a field of the screen, so writing through it fills the field
  // itself even though the loop works on a copy of the pair.
  for (auto [field, name] : std::vector<std::pair<Ref<TweenAnimation>*, const char*>>{
           {&screen->collectRewardText, "CollectRewardText"},
           {&screen->lvlCompleteHeadshotsText, "Headshots"},
           {&screen->lvlCompleteEnemyKilledText, "EnemyKilled"},
           {&screen->lvlCompleteCashRewardText, "CashReward"},
           {&screen->lvlCompleteCurrentCashText, "CurrentCash"},
           {&screen->lvlCompleteTotalCashText, "TotalCash"},
           {&screen->resultDefendBaseEnemyKilledText, "BaseEnemyKilled"},
           {&screen->resultDefendBaseCashRewardText, "BaseCashReward"},
           {&screen->resultDefendBaseCurrentCashText, "BaseCurrentCash"},
           {&screen->resultDefendBaseTotalCashText, "BaseTotalCash"},
           {&screen->resulTotalZombieKilledText, "ZombieKilled"},
           {&screen->resultZombieCashRewardText, "ZombieCashReward"},
           {&screen->resultZombieCurrentCashText, "ZombieCurrentCash"},
           {&screen->resultZombieTotalCashText, "ZombieTotalCash"},
           {&screen->reasonToFailText, "Reason"},
           {&screen->resultRewardTotalCashText, "FailedReward"},
           {&screen->resultEnemyKilledTotalCashText, "FailedEnemyKilled"},
           {&screen->resultFailedTotalCashText, "FailedCash"}}) {
    TweenAnimation* label = MakeRevealLabel(name);
    label->gameObject()->SetActive(false);
    *field = label;
  }
  return screen;
}

struct ResultFixture {
  TempFolder folder;  // outlives the engine, which stores at quit
  SoundFixture sound;
  // Plain pointers to objects living in the engine that sound holds; the fixture does not delete
  // them.
  HudMenuManager* hud = nullptr;
  GameOverMenuManager* screen = nullptr;

  ResultFixture() {
    EXPECT_TRUE(PlayerPrefs::Open(folder.path()));
    EXPECT_TRUE(DataFolder::SetPath(folder.path()));
    sound.manager->coinCounter = ToneClip("coins", 500);
    sound.manager->levelCompleteSound = ToneClip("complete", 700);
    sound.manager->noCashSound = ToneClip("nocash", 200);
    GameObject* hudObject = GameObject::Create("HUD");
    // The HUD sleeps until its table is set, so it never becomes active without game data.
    hudObject->SetActive(false);
    hud = hudObject->AddComponent<HudMenuManager>();
    hud->gameData = Asset<GameData>("data/GameData.json", ResultTable());
    hudObject->SetActive(true);
    screen = MakeResultScreen(hud);
    hud->gameOverMenu = screen->gameObject();
    // The flags, the rate counter and the time scale are static and would carry over from an
    // earlier test in the same process, for example a time scale of 0 left by an opened screen.
    Constants::ClearAll();
    GameOverMenuManager::rateScreenCounter() = 1;
    Time::SetTimeScale(1);
  }
  ~ResultFixture() {
    // This body runs before the members are destroyed, so the engine and the folder still exist
    // while the shared state is put back for the next test.
    Constants::ClearAll();
    Time::SetTimeScale(1);
    DataFolder::ResetForTests();
  }

  using Prefs = PlayerPrefsManager;
  // Prefs::SetCash takes a change, not a total, so the difference is passed: to reach 300 from
  // 1000 it gets -700. SetExperience below works the same way.
  static void SetCash(int cash) { Prefs::SetCash(cash - Prefs::GetCash()); }
  static void SetExperience(int experience) { Prefs::SetExperience(experience - Prefs::GetExperience()); }
  static void PlayStoryOne(int level, int unlocked) {
    Prefs::SetMode(Constants::Mode::StoryOne);
    Prefs::SetCurrentLevelOfStoryOne(level);
    Prefs::SetLevelsOfStory_One(unlocked);
  }
  static void PlayStoryTwo(int level, int unlocked) {
    Prefs::SetMode(Constants::Mode::StoryTwo);
    Prefs::SetCurrentLevelOfStoryTwo(level);
    Prefs::SetLevelsOfStory_Two(unlocked);
  }
  // The flags a story level's ends leave, then the HUD opens the screen.
  void WinStoryLevel() {
    Constants::LevelComplete();
    Constants::isLevelMode = true;
    hud->GameOver();
  }
  void LoseStoryLevel(bool byTheClock) {
    Constants::LevelFail();
    Constants::isLevelMode = true;
    // Set before GameOver because the screen opens within that call and would miss a later change.
    Constants::isTimeOver = byTheClock;
    hud->GameOver();
  }

  // Sixty frames make one second of engine time, whatever the time scale is.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) sound.engine.Step(1.0 / 60);
  }
  static std::string LabelText(const Ref<TweenAnimation>& label) { return label ? label->text : "(none)"; }
  // Looks at the object's own switch and not at its parents, so a panel switched on under a closed
  // root counts as shown. An unset reference counts as not shown.
  static bool Shown(const Ref<TweenAnimation>& label) { return label && label->gameObject()->activeSelf(); }
  static bool Shown(const Ref<GameObject>& object) { return object && object->activeSelf(); }
  int Played(const std::string& clip) {
    int n = 0;
    for (const std::string& name : sound.Played()) n += name == clip;
    return n;
  }
  // The engine analytics events sent so far, as {"event", "data"} records.
  std::vector<nlohmann::json> SentEvents() const {
    // The file holds one JSON record per line. If it does not exist, the read loop ends at once
    // and the list is empty.
    std::vector<nlohmann::json> events;
    std::ifstream in(folder / EngineAnalytics::kFileName);
    for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line));
    return events;
  }
};

}  // namespace torvu::testing
