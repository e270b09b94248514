// What a mission earns (cash, experience, player level and the level-up popup,
// the next story level), the doubled reward and the paid skip of a lost level
// are stored whole: a process killed at any point of their storing keeps each
// of them all or not at all.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/preference_store.h"
#include "game/core/constants.h"
#include "game/core/player_prefs_manager.h"
#include "game/mission_end/result_screen_fixture.h"
#include "game/services/ads_manager.h"
#include "game/services/scripted_sdks.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/game/store/kill_switch_vfs.h"

namespace torvu {
namespace {

using Prefs = PlayerPrefsManager;
constexpr int kCash = 1000;
constexpr int kExperience = 1600;  // the win's 100 reaches 1700: level 6
constexpr int kLevel = 5;          // story-one level index played, the furthest reached
constexpr int kPlayerLevel = 5;
// Far more changes than opening, the result, the doubled reward, quitting and keeping the good copy make.
constexpr int kMostChanges = 400;

void SeedStore(const std::filesystem::path& file) {
  PreferenceStore store;
  ASSERT_TRUE(store.Open(file));
  store.SetInt(Prefs::Cash, kCash);
  store.SetInt(Prefs::Experience, kExperience);
  store.SetInt(Prefs::CurrentPlayerLevel, kPlayerLevel);
  store.SetInt(Prefs::Mode, Constants::Mode::StoryOne);
  store.SetInt(Prefs::CurrentLevelOfStoryOne, kLevel);
  store.SetInt(Prefs::LevelsOfStory_One, kLevel + 1);
  store.SetInt(Prefs::UnlockHorseKey(0), Prefs::Yes);
  ASSERT_TRUE(store.CommitFrame());
}

enum class Play { Win, WinAndDouble, LoseAndSkip };

// A game run that wins (or loses) story level 5 in its second frame, then asks
// for the doubled reward and earns it two frames later, or skips the level, and
// quits; killed just before its `killAt`-th change to a file (never, for 0).
[[noreturn]] void RunGame(const std::filesystem::path& folder, Play play, int killAt) {
  testing::KillSwitchVfs::Install(killAt);
  {
    Engine engine;
    auto scripted = std::make_unique<testing::ScriptedAdsSdk>();
    testing::ScriptedAdsSdk* sdk = scripted.get();
    engine.Use<AdsSdkService>().Replace(std::move(scripted));
    PlayerPrefs::Open(folder);
    AdsManager* ads = GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    engine.Step(1.0 / 60);
    sdk->ReportInitialized(true);
    sdk->ready[testing::ScriptedAdsSdk::Index(AdFormat::Rewarded)] = true;
    GameObject* hudObject = GameObject::Create("HUD");
    hudObject->SetActive(false);
    auto* hud = hudObject->AddComponent<HudMenuManager>();
    hud->gameData = Asset<GameData>("data/GameData.json", testing::ResultTable());
    hudObject->SetActive(true);
    GameOverMenuManager* screen = testing::MakeResultScreen(hud);
    hud->gameOverMenu = screen->gameObject();
    engine.Step(1.0 / 60);

    if (play == Play::LoseAndSkip) Constants::LevelFail();
    else Constants::LevelComplete();
    Constants::isLevelMode = true;
    hud->GameOver();
    engine.Step(1.0 / 60);
    if (play == Play::LoseAndSkip) {
      screen->OnClick_ShowSkipMenu();
      screen->OnClick_YesSkip();
      engine.Step(1.0 / 60);
    }
    if (play == Play::WinAndDouble) {
      screen->OnClick_DoubleReward();
      engine.Step(1.0 / 60);
      AdInfo info{ads->rewardedAdUnitId, "Scripted", "", 0};
      sdk->Events(AdFormat::Rewarded).OnAdReceivedRewardEvent.Raise(ads->rewardedAdUnitId, info);
      engine.Step(1.0 / 60);
    }
    engine.Step(1.0 / 60);
    engine.Quit();
  }
  ::_exit(0);
}

enum class Ending { Killed, Finished, Failed };

Ending RunGameInChild(const std::filesystem::path& folder, Play play, int killAt) {
  const pid_t child = ::fork();
  if (child == 0) RunGame(folder, play, killAt);
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return Ending::Failed;
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return Ending::Killed;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Ending::Finished : Ending::Failed;
}

enum class Stored { Nothing, Result, DoubledResult, Skipped, Mixed };

const char* Name(Stored stored) {
  switch (stored) {
    case Stored::Nothing: return "nothing";
    case Stored::Result: return "the result";
    case Stored::DoubledResult: return "the doubled result";
    case Stored::Skipped: return "the skip";
    case Stored::Mixed: return "part of the result";
  }
  return "?";
}

// Level 5 pays 600 to 649; doubled, twice that. The skip costs 500 and unlocks the next level.
Stored WhatWasStored(const PreferenceStore& store) {
  const int paid = store.GetInt(Prefs::Cash) - kCash;
  const bool progressed = store.GetInt(Prefs::Experience) == kExperience + 100 &&
                          store.GetInt(Prefs::CurrentPlayerLevel) == 6 &&
                          store.GetInt(Prefs::LevelUpPref) == Prefs::Yes &&
                          store.GetInt(Prefs::LevelsOfStory_One) == kLevel + 2;
  const bool untouched = store.GetInt(Prefs::Experience) == kExperience &&
                         store.GetInt(Prefs::CurrentPlayerLevel) == kPlayerLevel &&
                         store.GetInt(Prefs::LevelUpPref) == 0 && store.GetInt(Prefs::LevelsOfStory_One) == kLevel + 1;
  if (paid == 0 && untouched) return Stored::Nothing;
  if (progressed && paid >= 600 && paid <= 649) return Stored::Result;
  if (progressed && paid % 2 == 0 && paid >= 1200 && paid <= 1298) return Stored::DoubledResult;
  const bool onlyUnlocked = store.GetInt(Prefs::Experience) == kExperience &&
                            store.GetInt(Prefs::LevelUpPref) == 0 &&
                            store.GetInt(Prefs::LevelsOfStory_One) == kLevel + 2;
  if (onlyUnlocked && paid == -500) return Stored::Skipped;
  return Stored::Mixed;
}

TEST(ResultKilledAtEveryChange, KeepsWhatTheMissionEarnedAllOrNothing) {
  struct Case {
    const char* name;
    Play play;
    Stored kept;  // by a run that quits
    bool passesTheResult;  // some kill keeps the single result alone
  };
  const Case cases[] = {{"the result alone", Play::Win, Stored::Result, true},
                        {"with the doubled reward", Play::WinAndDouble, Stored::DoubledResult, true},
                        {"a lost level skipped", Play::LoseAndSkip, Stored::Skipped, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool sawNothing = false, sawResult = false, sawKept = false, finished = false;
    for (int killAt = 1; killAt <= kMostChanges && !finished; ++killAt) {
      SCOPED_TRACE("killed before change " + std::to_string(killAt));
      testing::TempFolder folder;
      SeedStore(folder / "prefs.sqlite");
      const Ending ending = RunGameInChild(folder.path(), c.play, killAt);
      ASSERT_NE(ending, Ending::Failed);
      finished = ending == Ending::Finished;

      PreferenceStore store;
      ASSERT_TRUE(store.Open(folder / "prefs.sqlite")) << "the store opens without being set aside";
      const Stored stored = WhatWasStored(store);
      EXPECT_NE(stored, Stored::Mixed) << "cash " << store.GetInt(Prefs::Cash) << ", experience "
                                       << store.GetInt(Prefs::Experience) << ", level "
                                       << store.GetInt(Prefs::CurrentPlayerLevel) << ", unlocked "
                                       << store.GetInt(Prefs::LevelsOfStory_One);
      EXPECT_EQ(store.GetInt(Prefs::UnlockHorseKey(0)), Prefs::Yes) << "what was stored before stays";
      if (finished) {
        EXPECT_EQ(stored, c.kept) << "a run that quits keeps " << Name(c.kept) << ", not " << Name(stored);
      }
      sawNothing = sawNothing || stored == Stored::Nothing;
      sawResult = sawResult || stored == Stored::Result;
      sawKept = sawKept || stored == c.kept;
    }
    EXPECT_TRUE(finished) << "a run makes fewer than " << kMostChanges << " changes";
    EXPECT_TRUE(sawNothing) << "some kill comes before anything is stored";
    EXPECT_TRUE(sawKept) << "some kill comes after " << Name(c.kept) << " is stored";
    EXPECT_EQ(sawResult, c.passesTheResult) << "the single result is stored before its doubling, and never by a loss";
  }
}

}  // namespace
}  // namespace torvu
