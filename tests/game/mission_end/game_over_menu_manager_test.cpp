/*
 * Checks the result screen that closes a mission: the menu it opens, the cash and experience it
 * pays, the level it unlocks, the analytics event it sends and the target each way out stores. A
 * test stores mode, level and balances, ends the mission through the fixture's win and lose
 * helpers or the HUD's GameOver, then reads labels, preferences and events. The static flags in
 * Constants choose the menu and are cleared as the screen opens, so they must be set again for
 * every result. Loops that reuse one screen switch it off first, so that each result is a fresh
 * opening.
 */
#include "game/mission_end/game_over_menu_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/log_capture.h"
#include "game/mission_end/result_screen_fixture.h"
#include "game/services/analytics_event_script.h"
#include "game/waves/defend_base_manager.h"

namespace torvu {
namespace {

using Prefs = PlayerPrefsManager;

// Joins GoogleTest's fixture with the result-screen fixture. Protected inheritance keeps the
// latter's members within reach of the test bodies, which derive from this class.
class ResultScreenTest : public ::testing::Test, protected testing::ResultFixture {
 protected:
  // Puts the analytics component into the scene before each test, because many of the tests read
  // back the events that were sent.
  void SetUp() override { GameObject::Create("Analytics")->AddComponent<AnalyticsEventScript>(); }
};

TEST(ExperienceTable, EachListedValueStandsOnItsLevelAndNoOtherValueOnAny) {
  struct Case {
    int experience, level;
  };
  // The lookup is by exact value, not by threshold: 300 gives level 2, while 150 and 1701 lie
  // between entries and give 0. The table has gaps and a repeat, with 1400 and 1700 both on level
  // 6. The 0 returned for an unlisted value is also the result for 0 experience.
  const std::vector<Case> cases = {{0, 0},     {99, 0},    {100, 1},  {150, 0},  {300, 2},  {500, 3},
                                   {800, 4},   {1100, 5},  {1400, 6}, {1700, 6}, {2000, 7}, {2300, 8},
                                   {2600, 9},  {3000, 10}, {3100, 0}, {-100, 0}, {1701, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(GameOverMenuManager::LevelForExperience(c.experience), c.level) << c.experience << " experience";
}

TEST_F(ResultScreenTest, AWonMissionAddsExperienceAndArmsTheLevelUpPopupOnlyOnAListedValue) {
  struct Case {
    int experienceBefore;
    int levelAfter;  // the stored level; 4 stands for "left as it was"
    bool armed;
  };
  // A win adds 100 before the lookup. From 0 the total is 100, which is listed as level 1, so the
  // popup is armed. From 50 it is 150, which is not listed, so the stored 4 stays. From 3000 it is
  // 3100, past the last entry, and again nothing changes.
  const std::vector<Case> cases = {
      {0, 1, true}, {50, 4, false}, {1300, 6, true}, {1600, 6, true}, {2900, 10, true}, {3000, 4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.experienceBefore) + " experience before the win");
    screen->gameObject()->SetActive(false);
    SetExperience(c.experienceBefore);
    // Level and popup are put back for every row, since otherwise an armed popup from the row
    // before would hide a row that arms nothing.
    Prefs::SetCurrentPlayerLevel(4);
    Prefs::SetShowLevelUpMenu(Prefs::No);
    PlayStoryOne(3, 4);
    WinStoryLevel();
    EXPECT_EQ(Prefs::GetExperience(), c.experienceBefore + 100);
    EXPECT_EQ(Prefs::GetCurrentPlayerLevel(), c.levelAfter);
    EXPECT_EQ(Prefs::GetShowLevelUpMenu(), c.armed ? Prefs::Yes : Prefs::No);
  }
}

// Losing again and again with experience on a listed value would hand out the
// level-up popup's cash each time.
TEST_F(ResultScreenTest, ALostMissionAddsNoExperienceAndArmsNothingEvenOnAListedValue) {
  SetExperience(1700);
  Prefs::SetCurrentPlayerLevel(6);
  PlayStoryOne(3, 4);
  LoseStoryLevel(false);
  EXPECT_EQ(Prefs::GetExperience(), 1700);
  EXPECT_EQ(Prefs::GetShowLevelUpMenu(), Prefs::No);
  // Asks for the level once more, without a new mission. The total of 1700 is a listed value, so
  // it must be the missing gain in experience that keeps the popup away.
  screen->CalculateLevel();
  EXPECT_EQ(Prefs::GetShowLevelUpMenu(), Prefs::No) << "no experience was added since";
}

TEST_F(ResultScreenTest, OpeningFreezesPlayAndClearsEveryFlagAfterChoosingTheScreen) {
  PlayStoryOne(3, 4);
  Constants::isGameStarted = true;
  // Two rival mode flags are raised on purpose, so that only the order in which the screen tests
  // them can select the story menu.
  Constants::isDefendBaseMode = true;
  Constants::isZombieMode = true;
  WinStoryLevel();
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(Shown(screen->collectRewardMenu)) << "the story result comes before the other modes";
  EXPECT_FALSE(Shown(screen->resultDefendBaseMenu));
  EXPECT_FALSE(Shown(screen->resultZombieMenu));
  // The flags are static and outlive the mission. Any flag left set would carry over into the next
  // one.
  for (bool flag : {Constants::isGameOver, Constants::isPlayerWin, Constants::isLevelMode, Constants::isPvPMode,
                    Constants::isDefendBaseMode, Constants::isZombieMode, Constants::isGameStarted,
                    Constants::isTimeOver})
    EXPECT_FALSE(flag);
  EXPECT_EQ(Played("coins"), 1);
  EXPECT_EQ(Played("complete"), 1);
}

// The loss has to be tested ahead of the modes: two mode flags are set here, and neither may open
// its own menu.
TEST_F(ResultScreenTest, ALossShowsTheFailedScreenWhateverModeFlagIsSet) {
  PlayStoryOne(3, 4);
  Constants::LevelFail();
  Constants::isLevelMode = true;
  Constants::isDefendBaseMode = true;
  hud->GameOver();
  EXPECT_TRUE(Shown(screen->failedMenu));
  EXPECT_FALSE(Shown(screen->collectRewardMenu));
  EXPECT_FALSE(Shown(screen->resultDefendBaseMenu));
}

TEST_F(ResultScreenTest, AStoryLevelPaysFromItsTableEntryAndShowsTheCashBeforeAndAfter) {
  SetCash(1000);
  PlayStoryOne(5, 6);  // pays 600 to 649
  WinStoryLevel();
  // The reward is drawn at random from the level's range, so the test reads the drawn amount and
  // compares cash and labels with it.
  const int reward = screen->RewardCash();
  EXPECT_GE(reward, 600);
  EXPECT_LE(reward, 649);
  EXPECT_EQ(Prefs::GetCash(), 1000 + reward);
  EXPECT_EQ(LabelText(screen->collectRewardText), std::to_string(reward));
  EXPECT_EQ(LabelText(screen->lvlCompleteCashRewardText), std::to_string(reward));
  // This label needs the balance from before the payment, while the total label needs the one
  // after it.
  EXPECT_EQ(LabelText(screen->lvlCompleteCurrentCashText), "1000");
  EXPECT_EQ(LabelText(screen->lvlCompleteTotalCashText), std::to_string(1000 + reward));
  EXPECT_TRUE(Shown(screen->lvlCompleteTotalCashText));
  EXPECT_FALSE(Shown(screen->lvlCompleteHeadshotsText));
  EXPECT_FALSE(Shown(screen->lvlCompleteEnemyKilledText));
  const auto events = SentEvents();
  ASSERT_EQ(events.size(), 1u);
  // The event counts levels from 1 and sends the number as text, so index 5 is reported as "6".
  EXPECT_EQ(events[0], nlohmann::json::parse(R"({"event": "level_complete", "data": {"level_index": "6"}})"));
}

TEST_F(ResultScreenTest, RewardsStayInsideTheirRangeOverManyResults) {
  // One draw could fall inside the range by luck. Forty draws make an amount outside 100 to 149
  // much more likely to show.
  for (int run = 0; run < 40; ++run) {
    screen->gameObject()->SetActive(false);
    PlayStoryOne(0, 1);
    WinStoryLevel();
    ASSERT_GE(screen->RewardCash(), 100);
    ASSERT_LE(screen->RewardCash(), 149);
  }
}

TEST_F(ResultScreenTest, OnlyTheFurthestLevelWonUnlocksTheNext) {
  struct Case {
    int level, unlocked, unlockedAfter;
  };
  // Level is an index from 0 and unlocked is a count. Index 5 is the sixth level and six are
  // unlocked, so it is the furthest and the count grows to 7. Index 2 with six unlocked is a
  // replay and leaves the count at 6.
  for (const Case& c : std::vector<Case>{{5, 6, 7}, {2, 6, 6}, {0, 1, 2}}) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " of " + std::to_string(c.unlocked));
    screen->gameObject()->SetActive(false);
    PlayStoryOne(c.level, c.unlocked);
    WinStoryLevel();
    EXPECT_EQ(Prefs::GetLevelsOfStory_One(), c.unlockedAfter);
  }
}

TEST_F(ResultScreenTest, TheLastStoryLevelOffersTheWayHomeAndTheOthersTheNextLevel) {
  // Index 18 is treated as the last level and 17 as the one before it, so the two runs sit on
  // either side of the switch between the buttons.
  for (int level : {17, 18}) {
    SCOPED_TRACE("level index " + std::to_string(level));
    screen->gameObject()->SetActive(false);
    screen->homeButton->SetActive(level == 17);  // the other way round before, to see both change
    screen->nextButton->SetActive(level == 18);
    PlayStoryOne(level, 19);
    WinStoryLevel();
    EXPECT_EQ(Shown(screen->homeButton), level == 18);
    EXPECT_EQ(Shown(screen->nextButton), level == 17);
  }
}

TEST_F(ResultScreenTest, TheSecondStoryPaysFromItsOwnTableWithoutTouchingHomeOrNext) {
  SetCash(0);
  PlayStoryTwo(1, 2);  // pays 2000 to 2049
  // Story one is also left standing on its furthest level, index 7 of 8. A win credited to the
  // wrong story would raise its count to 9 and be caught below.
  Prefs::SetCurrentLevelOfStoryOne(7);
  Prefs::SetLevelsOfStory_One(8);
  WinStoryLevel();
  EXPECT_GE(screen->RewardCash(), 2000);
  EXPECT_LE(screen->RewardCash(), 2049);
  EXPECT_EQ(Prefs::GetLevelsOfStory_Two(), 3);
  EXPECT_EQ(Prefs::GetLevelsOfStory_One(), 8);
  EXPECT_FALSE(Shown(screen->homeButton));
  EXPECT_FALSE(Shown(screen->nextButton));
  const auto events = SentEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["event"], "level_complete_2");
  EXPECT_EQ(events[0]["data"]["level_index"], "2");
}

TEST_F(ResultScreenTest, AStoryLevelMissingFromTheTablePaysTheBaseRangeAndSaysSo) {
  testing::LogCapture log;
  SetCash(0);
  PlayStoryOne(30, 31);
  WinStoryLevel();
  // The fallback range goes up to 199, wider than the 100 to 149 of the first level. The player is
  // still paid, and the error in the log names the missing index.
  EXPECT_GE(screen->RewardCash(), 100);
  EXPECT_LE(screen->RewardCash(), 199);
  EXPECT_EQ(Prefs::GetCash(), screen->RewardCash());
  EXPECT_TRUE(log.Has(LogLevel::Error, "no cash reward for story level 30"));
}

TEST_F(ResultScreenTest, DefendingTheBasePaysAHundredForEachWaveAfterTheFirst) {
  auto* waves = GameObject::Create("Waves")->AddComponent<DefendBaseManager>();
  struct Case {
    int waveCounter, reward;
  };
  // The reward is 100 for each wave after the first: wave 4 gives 3 x 100 = 300 and wave 1 gives
  // 0. Wave 0 must also give 0, not take 100 away.
  for (const Case& c : std::vector<Case>{{4, 300}, {1, 0}, {0, 0}}) {
    SCOPED_TRACE("wave " + std::to_string(c.waveCounter));
    screen->gameObject()->SetActive(false);
    SetCash(50);
    waves->waveCounter = c.waveCounter;
    waves->enemiesKilledCounter = 7;
    Prefs::SetMode(Constants::Mode::DefendTheBase);
    Constants::LevelComplete();
    Constants::isDefendBaseMode = true;
    hud->GameOver();
    EXPECT_TRUE(Shown(screen->resultDefendBaseMenu));
    EXPECT_EQ(Prefs::GetCash(), 50 + c.reward);
    EXPECT_EQ(LabelText(screen->resultDefendBaseCashRewardText), std::to_string(c.reward));
    EXPECT_EQ(LabelText(screen->resultDefendBaseCurrentCashText), "50");
    EXPECT_EQ(LabelText(screen->resultDefendBaseTotalCashText), std::to_string(50 + c.reward));
    EXPECT_EQ(LabelText(screen->resultDefendBaseEnemyKilledText), "7");
    // Events pile up over the rows, so only the latest one is read. Its level_index is "1" in all
    // three rows, whatever the wave.
    EXPECT_EQ(SentEvents().back(),
              nlohmann::json::parse(R"({"event": "defend_the_base_completed", "data": {"level_index": "1"}})"));
  }
}

TEST_F(ResultScreenTest, TheZombieResultPaysNothing) {
  SetCash(80);
  Prefs::SetMode(Constants::Mode::ZombieRush);
  Constants::LevelComplete();
  Constants::isZombieMode = true;
  hud->GameOver();
  EXPECT_TRUE(Shown(screen->resultZombieMenu));
  EXPECT_TRUE(Shown(screen->resulTotalZombieKilledText));
  // The label still shows a reward, as "0", and the balance before and after is the same 80.
  EXPECT_EQ(Prefs::GetCash(), 80);
  EXPECT_EQ(LabelText(screen->resultZombieCashRewardText), "0");
  EXPECT_EQ(LabelText(screen->resultZombieTotalCashText), "80");
  EXPECT_EQ(SentEvents().back()["event"], "zombie_rush_completed");
}

TEST_F(ResultScreenTest, ALossByTheClockGivesItsReasonAndALossByDeathNone) {
  // The loss by the clock comes first, on the same screen object, so the second pass also proves
  // that the old reason is hidden and its text emptied.
  for (bool byTheClock : {true, false}) {
    SCOPED_TRACE(byTheClock ? "by the clock" : "by death");
    screen->gameObject()->SetActive(false);
    SetCash(120);
    PlayStoryOne(4, 9);
    LoseStoryLevel(byTheClock);
    EXPECT_TRUE(Shown(screen->failedMenu));
    EXPECT_EQ(Shown(screen->reasonToFailText), byTheClock);
    EXPECT_EQ(LabelText(screen->reasonToFailText), byTheClock ? "TIME OVER !" : "");
    EXPECT_TRUE(Shown(screen->resultRewardTotalCashText));
    EXPECT_TRUE(Shown(screen->resultEnemyKilledTotalCashText));
    EXPECT_EQ(LabelText(screen->resultFailedTotalCashText), "120");
    EXPECT_EQ(Prefs::GetCash(), 120);
    EXPECT_EQ(SentEvents().back(), nlohmann::json::parse(R"({"event": "level_fail", "data": {"level_index": "5"}})"));
  }
}

TEST_F(ResultScreenTest, TheSkipIsOfferedOnlyWithThePriceForTheFurthestLevel) {
  struct Case {
    int mode, cash, level, unlocked;
    bool offered;
  };
  // Both conditions are needed. Index 4 of 5 unlocked with exactly 500 is offered, and 499 is one
  // short. Index 3 is not the furthest level, so even 5000 does not help. Mode 4 gets no offer
  // with any of its values in range.
  const std::vector<Case> cases = {
      {1, 500, 4, 5, true},  {1, 499, 4, 5, false}, {1, 5000, 3, 5, false},
      {2, 500, 1, 2, true},  {2, 100, 1, 2, false}, {4, 5000, 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + ", cash " + std::to_string(c.cash) + ", level " +
                 std::to_string(c.level) + " of " + std::to_string(c.unlocked));
    screen->gameObject()->SetActive(false);
    // Starts from the opposite of the expected state, so a button the screen failed to update
    // cannot pass.
    screen->skipButton->SetActive(!c.offered);
    SetCash(c.cash);
    if (c.mode == 2) PlayStoryTwo(c.level, c.unlocked);
    else PlayStoryOne(c.level, c.unlocked);
    // Set last because the play helpers above serve the two stories only. The mode 4 row takes its
    // level values from PlayStoryOne and then changes the mode.
    Prefs::SetMode(c.mode);
    LoseStoryLevel(false);
    EXPECT_EQ(Shown(screen->skipButton), c.offered);
  }
  EXPECT_EQ(SentEvents().size(), 5u) << "story levels report their failure; defend the base does not";
}

TEST_F(ResultScreenTest, SkippingPaysThePriceUnlocksTheNextLevelAndOpensLevelSelection) {
  SetCash(700);
  PlayStoryOne(4, 5);
  LoseStoryLevel(false);
  screen->OnClick_ShowSkipMenu();
  EXPECT_TRUE(Shown(screen->skipMenu));
  // Declining only closes the menu. The cash is still 700, and the offer can be opened again.
  screen->OnClick_NoSkip();
  EXPECT_FALSE(Shown(screen->skipMenu));
  EXPECT_EQ(Prefs::GetCash(), 700);
  screen->OnClick_ShowSkipMenu();
  screen->OnClick_YesSkip();
  EXPECT_FALSE(Shown(screen->skipMenu));
  // The skip costs 500, so 700 becomes 200, and the unlocked count goes from 5 to 6 as it would
  // after a win.
  EXPECT_EQ(Prefs::GetCash(), 200);
  EXPECT_EQ(Prefs::GetLevelsOfStory_One(), 6);
  EXPECT_EQ(Prefs::GetNext(), Constants::Next::LevelSelection);
  EXPECT_EQ(Time::timeScale(), 1);
  screen->OnClick_YesSkip();
  EXPECT_EQ(Prefs::GetCash(), 200) << "a second tap while leaving pays nothing more";
  EXPECT_EQ(Prefs::GetLevelsOfStory_One(), 6);
}

TEST_F(ResultScreenTest, ASkipWithoutThePriceIsRefused) {
  SetCash(600);
  PlayStoryOne(4, 5);
  LoseStoryLevel(false);
  ASSERT_TRUE(Shown(screen->skipButton));
  SetCash(100);  // spent since the offer
  // The price is checked again at the tap. An offer made while the cash was 600 does not hold once
  // only 100 is left, and the button is then withdrawn.
  screen->OnClick_YesSkip();
  EXPECT_EQ(Prefs::GetCash(), 100);
  EXPECT_EQ(Prefs::GetLevelsOfStory_One(), 5);
  EXPECT_EQ(Time::timeScale(), 0) << "the screen stays";
  EXPECT_FALSE(Shown(screen->skipButton));
}

TEST_F(ResultScreenTest, TheRateUsPopupComesAtTheThirdAndSixthCollectionUnlessRated) {
  for (bool rated : {false, true}) {
    SCOPED_TRACE(rated ? "rated" : "not rated");
    // The counter is static and survives from one screen to the next, so each pass sets it back to
    // 1. Without that the second pass would go on from where the first one stopped.
    GameOverMenuManager::rateScreenCounter() = 1;
    Prefs::SetRateGame(rated ? Prefs::Yes : Prefs::No);
    std::vector<int> shownAt;
    // Seven collections go one past the second popup, so a popup at any collection other than the
    // third and sixth would show up in the list.
    for (int collection = 1; collection <= 7; ++collection) {
      screen->gameObject()->SetActive(false);
      screen->RateUsMenu->SetActive(false);
      PlayStoryOne(2, 3);
      WinStoryLevel();
      screen->OnClick_CollectReward();
      EXPECT_FALSE(Shown(screen->collectRewardMenu));
      if (Shown(screen->RateUsMenu)) shownAt.push_back(collection);
    }
    EXPECT_EQ(shownAt, rated ? std::vector<int>{} : std::vector<int>({3, 6}));
  }
}

TEST_F(ResultScreenTest, CollectingAfterTheFirstLevelShowsTheTutorialVictory) {
  for (int level : {0, 1}) {
    screen->gameObject()->SetActive(false);
    screen->victoryMenu->SetActive(false);
    screen->victoryTutorialMenu->SetActive(false);
    // Two levels are unlocked in both runs, so index 0 is a replay here. The tutorial victory
    // depends on the level played, not on how far the player has come.
    PlayStoryOne(level, 2);
    WinStoryLevel();
    screen->OnClick_CollectReward();
    EXPECT_EQ(Shown(screen->victoryTutorialMenu), level == 0);
    EXPECT_EQ(Shown(screen->victoryMenu), level == 1);
  }
}

TEST_F(ResultScreenTest, EachWayOutStoresItsReturnTargetAndRunsTheGameAgain) {
  struct Case {
    const char* button;
    int mode;
    int next;
    int storyOneLevelAfter, storyTwoLevelAfter;
  };
  // Next moves on only the story being played: index 3 becomes 4 in mode 1, and index 2 becomes 3
  // in mode 2. Retry stores a target that depends on the mode, 3 for mode 1 and 4 for mode 4, and
  // leaves both levels alone.
  const std::vector<Case> cases = {
      {"Next", 1, 1, 4, 2}, {"Next", 2, 1, 3, 3}, {"Retry", 1, 3, 3, 2}, {"Retry", 4, 4, 3, 2},
      {"Menu", 1, 0, 3, 2}, {"Weapons", 2, 2, 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " in mode " + std::to_string(c.mode));
    screen->gameObject()->SetActive(false);
    Prefs::SetCurrentLevelOfStoryOne(3);
    Prefs::SetCurrentLevelOfStoryTwo(2);
    // No exit stores -1, so a button that forgets to write its target is noticed.
    Prefs::SetNext(-1);
    Prefs::SetMode(c.mode);
    WinStoryLevel();
    ASSERT_EQ(Time::timeScale(), 0);
    const std::string button = c.button;
    for (int tap = 0; tap < 2; ++tap) {  // the second tap, while the next scene loads, changes nothing
      if (button == "Next") screen->OnClick_Next();
      if (button == "Retry") screen->OnClick_Retry();
      if (button == "Menu") screen->OnClick_Menu();
      if (button == "Weapons") screen->OnClick_Weapons();
    }
    EXPECT_EQ(Prefs::GetNext(), c.next);
    // Opening the screen stopped time, so each way out has to start it again or the next scene
    // would begin frozen.
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(Prefs::GetCurrentLevelOfStoryOne(), c.storyOneLevelAfter);
    EXPECT_EQ(Prefs::GetCurrentLevelOfStoryTwo(), c.storyTwoLevelAfter);
  }
}

TEST_F(ResultScreenTest, WithoutAHudTheScreenStaysAndStoresNothing) {
  testing::LogCapture log;
  // The way out needs the HUD, and its absence must be noticed before anything is stored. If the
  // level moved on while the screen stayed, the stored level would no longer match the mission on
  // screen.
  screen->hudMenu = nullptr;
  Prefs::SetNext(0);
  PlayStoryOne(3, 4);
  screen->OnClick_Next();
  EXPECT_EQ(Prefs::GetCurrentLevelOfStoryOne(), 3);
  EXPECT_EQ(Prefs::GetNext(), 0);
  EXPECT_TRUE(log.Has(LogLevel::Error, "no HUD"));
}

}  // namespace
}  // namespace torvu
