// The doubled reward: a rewarded advert pays the story reward once more, once,
// and only while this screen is the latest to have asked for an advert.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/mission_end/result_screen_fixture.h"
#include "game/services/ads_manager.h"
#include "game/services/scripted_sdks.h"
#include "game/store/store_manager.h"

namespace torvu {
namespace {

using Prefs = PlayerPrefsManager;

class DoubleRewardTest : public ::testing::Test, protected testing::ResultFixture {
 protected:
  // The scripted SDK must be in place before AdsManager is created, so that the manager works with
  // it. The set-up then wins story level 5 from 1000 cash, leaving each test on an open result
  // screen with the single reward already paid.
  void SetUp() override {
    auto scripted = std::make_unique<testing::ScriptedAdsSdk>();
    // Taken before the move, since the service owns the SDK afterwards and the tests still need to
    // steer it.
    sdk = scripted.get();
    sound.engine.Use<AdsSdkService>().Replace(std::move(scripted));
    ads = GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    Frames(1);
    sdk->ReportInitialized(true);
    Frames(1);
    AdvertReady(true);
    SetCash(1000);
    PlayStoryOne(5, 6);
    WinStoryLevel();
    // The reward is drawn from a range, so the tests read it back and work out their sums from it.
    reward = screen->RewardCash();
    ASSERT_EQ(Prefs::GetCash(), 1000 + reward);
  }
  void AdvertReady(bool ready) { sdk->ready[testing::ScriptedAdsSdk::Index(AdFormat::Rewarded)] = ready; }
  // Counts calls by their recorded text, which includes the advert unit, so adverts of other units
  // are not counted.
  int AdvertsShown() const { return sdk->CallCount("show rewarded " + ads->rewardedAdUnitId); }
  // Raises the reward event by hand, whether or not an advert was shown. That lets a test send a
  // second or a late reward.
  void Rewarded() {
    AdInfo info{ads->rewardedAdUnitId, "Scripted", "", 0};
    sdk->Events(AdFormat::Rewarded).OnAdReceivedRewardEvent.Raise(ads->rewardedAdUnitId, info);
  }
  // The advert closes with no reward event before it, as when the player leaves early.
  void ClosedWithoutReward() {
    AdInfo info{ads->rewardedAdUnitId, "Scripted", "", 0};
    sdk->Events(AdFormat::Rewarded).OnAdHiddenEvent.Raise(ads->rewardedAdUnitId, info);
  }
  StoreManager* MakeMissionStore() {
    GameObject* panel = GameObject::Create("Store");
    // The panel stays inactive while the fields are filled in, so the store has them when it is
    // switched on.
    panel->SetActive(false);
    auto* store = panel->AddComponent<StoreManager>();
    store->storeType = StoreType::Gameplay;
    store->hudMenus = hud;
    store->totalCashText = GameObject::Create("StoreCash")->AddComponent<Text>();
    panel->SetActive(true);
    return store;
  }

  testing::ScriptedAdsSdk* sdk = nullptr;
  AdsManager* ads = nullptr;
  int reward = 0;
};

TEST_F(DoubleRewardTest, AnEarnedAdvertPaysTheRewardOnceMoreAndShowsTheDoubledReward) {
  screen->OnClick_DoubleReward();
  EXPECT_EQ(AdvertsShown(), 1);
  EXPECT_EQ(Prefs::GetCash(), 1000 + reward) << "nothing before the reward";
  Rewarded();
  Rewarded();  // a second reward event finds no listener
  // With a reward of 620, say, cash goes from 1620 to 2240; a second payment would make it 2860.
  EXPECT_EQ(Prefs::GetCash(), 1000 + 2 * reward);
  EXPECT_EQ(screen->RewardCash(), 2 * reward);
  EXPECT_EQ(LabelText(screen->lvlCompleteCashRewardText), "Reward : " + std::to_string(2 * reward));
  EXPECT_EQ(LabelText(screen->lvlCompleteTotalCashText), "Total : " + std::to_string(1000 + 2 * reward));
  EXPECT_FALSE(Shown(screen->lvlCompleteCurrentCashText));
  EXPECT_FALSE(Shown(screen->doubleRewardButton));
}

TEST_F(DoubleRewardTest, ARewardIsDoubledOnlyOnceWhateverIsTapped) {
  screen->OnClick_DoubleReward();
  Rewarded();
  screen->OnClick_DoubleReward();
  Rewarded();
  EXPECT_EQ(Prefs::GetCash(), 1000 + 2 * reward);
  EXPECT_EQ(AdvertsShown(), 1) << "no second advert is asked for";
}

TEST_F(DoubleRewardTest, WithNoAdvertOrAnAdvertClosedEarlyTheRewardStaysSingle) {
  // Two ways to end up unpaid: first no advert is ready and none is shown, then one is shown but
  // closed early. The button must survive both so that the player can try again.
  AdvertReady(false);
  screen->OnClick_DoubleReward();
  EXPECT_EQ(AdvertsShown(), 0);
  AdvertReady(true);
  screen->OnClick_DoubleReward();
  ClosedWithoutReward();
  EXPECT_EQ(Prefs::GetCash(), 1000 + reward);
  EXPECT_TRUE(Shown(screen->doubleRewardButton));
  EXPECT_EQ(LabelText(screen->lvlCompleteCashRewardText), std::to_string(reward));
}

// Both screens listen for the same reward event, so a new request has to take the place of the
// earlier one. Each order is tried, and the exact cash and grenade counts show that the replaced
// requester got nothing.
TEST_F(DoubleRewardTest, OnlyTheLatestRequesterIsPaid) {
  StoreManager* store = MakeMissionStore();
  const int grenades = Prefs::GetGrenadeCount();
  // The store asked last: its grenade is paid and the reward is not doubled.
  screen->OnClick_DoubleReward();
  store->OnClick_GetFreeGrenade();
  Rewarded();
  EXPECT_EQ(Prefs::GetGrenadeCount(), grenades + 1);
  EXPECT_EQ(Prefs::GetCash(), 1000 + reward);
  EXPECT_TRUE(Shown(screen->doubleRewardButton));
  // The screen asked last: the reward is doubled and the store pays nothing.
  store->OnClick_GetFreeCoins();
  screen->OnClick_DoubleReward();
  Rewarded();
  EXPECT_EQ(Prefs::GetCash(), 1000 + 2 * reward);
  EXPECT_EQ(Prefs::GetGrenadeCount(), grenades + 1);
}

TEST_F(DoubleRewardTest, ARewardAfterTheScreenIsGoneIsIgnored) {
  screen->OnClick_DoubleReward();
  sound.engine.world().Destroy(screen->gameObject());
  // Gives the destruction a frame to finish before the late reward arrives.
  Frames(1);
  Rewarded();
  EXPECT_EQ(Prefs::GetCash(), 1000 + reward);
}

}  // namespace
}  // namespace torvu
