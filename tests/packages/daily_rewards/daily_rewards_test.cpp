/*
 * Checks a daily prize cycle against a pinned wall clock, so that whole days pass by moving the
 * clock and the waits can be compared to the second. Claims are heard through onClaimPrize and
 * gathered in one list, while the progress lives in PlayerPrefs under a temporary folder, where a
 * second component can pick it up. The later cases drive the same clock through the script command
 * and read the same rewards through the popup.
 */
#include "packages/daily_rewards/daily_rewards.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/temp_folder.h"
#include "engine/platform/wall_clock.h"
#include "engine/script/script_commands.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "packages/daily_rewards/daily_rewards_interface.h"

namespace torvu {
namespace {

constexpr std::int64_t kHour = 3600;

class DailyRewardsTest : public ::testing::Test {
 protected:
  // The preferences are opened before the component is made, so that whatever it stores or reads
  // belongs to this test's own folder.
  void SetUp() override {
    ASSERT_TRUE(PlayerPrefs::Open(folder.path()));
    WallClock::Pin(WallClock::kReproducibleStart);
    rewards = NewRewards();
  }
  // The pinned time is static state and would otherwise carry over into the next test.
  void TearDown() override { WallClock::ResetForTests(); }

  // Days count from 1, so day 2 is the Grenade at index 1. Each component made here reports to the
  // same claimed list.
  DailyRewards* NewRewards() {
    auto* made = GameObject::Create("DailyRewards")->AddComponent<DailyRewards>();
    made->rewards = {{"Coins", 100, {}}, {"Grenade", 1, {}}, {"HealthKit", 2, {}}};
    made->onClaimPrize.Add([this](int day) { claimed.push_back(day); });
    return made;
  }

  // Declared before the engine, so the folder is destroyed after it.
  testing::TempFolder folder;
  Engine engine;
  DailyRewards* rewards = nullptr;
  std::vector<int> claimed;
};

TEST_F(DailyRewardsTest, APrizeWaitsOnTheFirstStartAndOneDayAfterEachClaim) {
  EXPECT_TRUE(rewards->IsPrizeAvailable());
  EXPECT_EQ(rewards->availableReward(), 1);
  rewards->ClaimPrize();
  EXPECT_EQ(claimed, std::vector<int>{1});
  EXPECT_FALSE(rewards->IsPrizeAvailable());
  EXPECT_EQ(rewards->availableReward(), 0);
  EXPECT_EQ(rewards->SecondsUntilNextPrize(), 24 * kHour);

  rewards->ClaimPrize();  // too early: nothing
  EXPECT_EQ(claimed.size(), 1u);
  // One second short of the day nothing is offered and the wait reads 1; the next second brings
  // day 2.
  WallClock::Advance(24 * kHour - 1);
  EXPECT_EQ(rewards->availableReward(), 0);
  EXPECT_EQ(rewards->SecondsUntilNextPrize(), 1);
  WallClock::Advance(1);
  EXPECT_EQ(rewards->availableReward(), 2);
  WallClock::Advance(72 * kHour);
  EXPECT_EQ(rewards->availableReward(), 2) << "days missed are not given twice";
}

TEST_F(DailyRewardsTest, TheDaysGoRoundAndTheProgressOutlivesTheComponent) {
  // Four claims on three rewards give 1, 2, 3 and then 1 again. The clock also moves on after the
  // last claim, which is why day 2 is already waiting for the new component below.
  for (int i = 0; i < 4; ++i) {
    rewards->ClaimPrize();
    WallClock::Advance(24 * kHour);
  }
  EXPECT_EQ(claimed, (std::vector<int>{1, 2, 3, 1}));
  Destroy(rewards->gameObject());
  engine.Step(1.0 / 60);
  DailyRewards* later = NewRewards();
  EXPECT_EQ(later->availableReward(), 2);
  // The stored day is the one last claimed, not the one on offer.
  EXPECT_EQ(PlayerPrefs::GetInt(DailyRewards::kLastDayKey), 1);
}

TEST_F(DailyRewardsTest, AClockSetBackWaitsOneDayFromWhenItWasSeen) {
  rewards->ClaimPrize();
  WallClock::Advance(-30 * 24 * kHour);
  // This is the one call made while the clock stands a month back, so it is where the component
  // notices; the day's wait runs from here.
  EXPECT_EQ(rewards->availableReward(), 0);
  WallClock::Advance(24 * kHour);
  EXPECT_EQ(rewards->availableReward(), 2) << "a month back does not lock the prize for a month";
}

TEST_F(DailyRewardsTest, AnUnreadableClaimTimeCountsAsNeverClaimed) {
  // "12x" begins with digits, so reading just the leading number would not pass.
  for (const char* stored : {"soon", "12x", ""}) {
    SCOPED_TRACE(stored);
    PlayerPrefs::SetString(DailyRewards::kLastClaimKey, stored);
    EXPECT_TRUE(rewards->IsPrizeAvailable());
  }
}

// Stored as another kind, the claim time was damaged, not never written: no
// prize at once, but a day from now, and the time is stored right again.
TEST_F(DailyRewardsTest, AClaimTimeOfAnotherKindWaitsADayFromNow) {
  for (const auto& damage : std::vector<std::function<void()>>{
           [] { PlayerPrefs::SetInt(DailyRewards::kLastClaimKey, 1700000000); },
           [] { PlayerPrefs::SetFloat(DailyRewards::kLastClaimKey, 0.5f); }}) {
    // Each round overwrites the text entry with another kind. The first query has to repair it,
    // and as the pinned clock stands still the repaired time equals Now() exactly.
    damage();
    EXPECT_FALSE(rewards->IsPrizeAvailable());
    EXPECT_EQ(rewards->SecondsUntilNextPrize(), 24 * kHour);
    EXPECT_EQ(PlayerPrefs::GetString(DailyRewards::kLastClaimKey), std::to_string(WallClock::Now()));
  }
}

TEST_F(DailyRewardsTest, GetRewardGivesAnEmptyRewardOutsideTheList) {
  EXPECT_EQ(rewards->GetReward(3).unit, "HealthKit");
  // With three rewards, 0 and -1 lie before the first day and 4 after the last.
  for (int day : {0, 4, -1}) EXPECT_EQ(rewards->GetReward(day).reward, 0) << day;
  rewards->rewards.clear();
  EXPECT_EQ(rewards->availableReward(), 0);
  rewards->ClaimPrize();
  EXPECT_TRUE(claimed.empty());
}

TEST_F(DailyRewardsTest, TheClockCommandMovesTheClockOn) {
  std::ostringstream out;
  ScriptContext context{engine, out, 1.0 / 60, [](int) {}};
  const ScriptCommands::Entry* clock = ScriptCommands::Find("clock");
  ASSERT_NE(clock, nullptr);
  std::string error;
  ASSERT_TRUE(clock->run(context, ScriptLine::Parse("clock advance 1.5"), &error)) << error;
  // 1.5 hours is 1.5 * 3600 = 5400 seconds. The rejected lines below must leave the clock at this
  // same value.
  EXPECT_EQ(WallClock::Now(), WallClock::kReproducibleStart + 5400);
  for (const char* bad : {"clock advance -2", "clock advance soon", "clock advance nan", "clock back 2"}) {
    EXPECT_FALSE(clock->run(context, ScriptLine::Parse(bad), &error)) << bad;
  }
  EXPECT_EQ(WallClock::Now(), WallClock::kReproducibleStart + 5400);
}

TEST_F(DailyRewardsTest, ThePopupShowsTheDaysTheWaitAndTheClaimButtonsState) {
  GameObject* panel = GameObject::Create("Popup");
  // The panel stays inactive while its references are filled in, so the popup first becomes active
  // with all of them set.
  panel->SetActive(false);
  auto* popup = panel->AddComponent<DailyRewardsInterface>();
  popup->dailyRewards = rewards;
  popup->claimButton = GameObject::Create("Claim")->AddComponent<Button>();
  popup->claimButtonAnimation = GameObject::Create("Glow");
  popup->waitText = GameObject::Create("Wait")->AddComponent<Text>();
  for (int i = 0; i < 3; ++i) {
    popup->dayTexts.emplace_back(GameObject::Create("Day")->AddComponent<Text>());
    popup->dayClaimedMarks.emplace_back(GameObject::Create("Mark"));
  }
  panel->SetActive(true);
  EXPECT_EQ(popup->dayTexts[1]->text, "Day 2\n1 Grenade");
  EXPECT_TRUE(popup->claimButton->IsInteractable());
  EXPECT_TRUE(popup->claimButtonAnimation->activeSelf());
  EXPECT_EQ(popup->waitText->text, "Your reward is ready!");

  popup->OnClick_Claim();
  EXPECT_EQ(claimed, std::vector<int>{1});
  EXPECT_FALSE(popup->claimButton->IsInteractable());
  EXPECT_FALSE(popup->claimButtonAnimation->activeSelf());
  EXPECT_TRUE(popup->dayClaimedMarks[0]->activeSelf());
  EXPECT_FALSE(popup->dayClaimedMarks[1]->activeSelf());
  // 24:00:00 less 1:30:05 leaves 22:29:55. The frame stepped afterwards lets the popup write the
  // new wait.
  WallClock::Advance(90 * 60 + 5);
  engine.Step(1.0 / 60);
  EXPECT_EQ(popup->waitText->text, "Next reward in 22:29:55");
}

}  // namespace
}  // namespace torvu
