/*
 * Exercises buying grenades and health kits for cash, and earning cash or items from rewarded
 * adverts, against the stored preferences and the menu's popups. Shop tests click an offer on a
 * panel and compare item counts, cash, message and sounds before and after. Advert tests go
 * further round: a click on the offers panel asks for an advert, a scripted SDK raises the reward
 * event, and only then do the preferences and the information popup change. Cash is set at the
 * start of each test that depends on it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "game/core/player_prefs_manager.h"
#include "game/menus/menu_fixture.h"
#include "game/store/grenade_store.h"
#include "game/store/health_store.h"
#include "game/services/ads_manager.h"
#include "game/services/scripted_sdks.h"
#include "game/store/store_manager.h"

namespace torvu {
namespace {

using Prefs = PlayerPrefsManager;

// The panel stays inactive until its labels and popup are assigned, so code that runs on
// activation finds them in place.
template <class Store>
Store* MakeStore(const char* name) {
  GameObject* panel = GameObject::Create(name);
  panel->SetActive(false);
  auto* store = panel->AddComponent<Store>();
  store->totalCashText = testing::MakeLabel("Cash");
  store->infoPopup = testing::MakeObject("InfoPopup");
  store->infoText = testing::MakeLabel("InfoText");
  panel->SetActive(true);
  return store;
}

class ConsumableStoreTest : public ::testing::Test {
 protected:
  // Counts over everything played so far, so a caller compares two readings to learn what one
  // click added.
  int Purchases() {
    auto played = menus.sound.Played();
    return static_cast<int>(std::count(played.begin(), played.end(), "purchase"));
  }
  // Prefs::SetCash adds its argument to the balance, so the difference is passed. With 449 held
  // and 450 wanted, it adds 1.
  void SetCash(int cash) { Prefs::SetCash(cash - Prefs::GetCash()); }

  // Declared before the stores because members are built in order, and MakeStore creates game
  // objects that need the fixture's engine.
  testing::MenuFixture menus;
  GrenadeStore* grenades = MakeStore<GrenadeStore>("GrenadeStore");
  HealthStore* kits = MakeStore<HealthStore>("HealthStore");
};

TEST_F(ConsumableStoreTest, EachOfferAddsItsItemsAndTakesItsPriceOrChangesNothing) {
  struct Case {
    const char* offer;
    int cash;
    int grenadesAdded, kitsAdded, cashAfter;
    const char* message;
    int purchaseSounds;
  };
  // Cash sits on or next to the price where that matters: two grenades cost 450, so 449 is refused
  // and 450 leaves 0. Three cost 600, leaving 400 of 1000, and two kits cost 550, leaving 50 of
  // 600. Kit purchases expect no "purchase" sound, unlike grenades.
  const std::vector<Case> cases = {
      {"1 grenade", 250, 1, 0, 0, "You purchased 1 Grenade", 1},
      {"2 grenades", 449, 0, 0, 449, "You don't have enough cash", 0},
      {"2 grenades", 450, 2, 0, 0, "You purchased 2 Grenade", 1},
      {"3 grenades", 1000, 3, 0, 400, "You purchased 3 Grenade", 1},
      {"1 kit", 299, 0, 0, 299, "You don't have enough cash", 0},
      {"2 kits", 600, 0, 2, 50, "You purchased 2 HealthKit", 0},
      {"3 kits", 700, 0, 3, 0, "You purchased 3 HealthKit", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.offer) + " with " + std::to_string(c.cash));
    SetCash(c.cash);
    // Items pile up from case to case, so each one is judged by the change from these readings and
    // not by totals.
    int grenadesBefore = Prefs::GetGrenadeCount(), kitsBefore = Prefs::GetHealthCountCount(), sounds = Purchases();
    // The refused "1 kit" case adds no kits, so the offer's name has to pick the store as well.
    // The cast gives both branches a common base type.
    ConsumableStore* store = c.kitsAdded || std::string(c.offer).find("kit") != std::string::npos
                                 ? static_cast<ConsumableStore*>(kits)
                                 : grenades;
    const std::string offer = c.offer;
    if (offer == "1 grenade") grenades->OnClick_BuyOneGrenade();
    if (offer == "2 grenades") grenades->OnClick_BuyTwoGrenade();
    if (offer == "3 grenades") grenades->OnClick_BuyThreeGrenade();
    if (offer == "1 kit") kits->OnClick_BuyOneHealthKit();
    if (offer == "2 kits") kits->OnClick_BuyTwoHealthKit();
    if (offer == "3 kits") kits->OnClick_BuyThreeHealthKit();
    EXPECT_EQ(Prefs::GetGrenadeCount() - grenadesBefore, c.grenadesAdded);
    EXPECT_EQ(Prefs::GetHealthCountCount() - kitsBefore, c.kitsAdded);
    EXPECT_EQ(Prefs::GetCash(), c.cashAfter);
    EXPECT_TRUE(store->infoPopup->activeSelf());
    EXPECT_EQ(store->infoText->text, c.message);
    EXPECT_EQ(Purchases() - sounds, c.purchaseSounds);
    // A refused purchase leaves the cash as it was, and the label is then not checked, since
    // nothing had to refresh it.
    if (c.cashAfter != c.cash) {
      EXPECT_EQ(store->totalCashText->text, std::to_string(c.cashAfter));
    }
  }
}

TEST_F(ConsumableStoreTest, TheMessageClosesAfterTwoSecondsOfRealTimeEvenWhenPaused) {
  SetCash(0);
  grenades->grenadeStoreType = StoreType::Gameplay;
  // The panel was activated when it was made, before its type was changed. Switching it off and on
  // runs its activation again, now as a gameplay panel.
  grenades->gameObject()->SetActive(false);
  grenades->gameObject()->SetActive(true);
  EXPECT_EQ(Time::timeScale(), 0) << "a mission's grenade panel pauses the game";
  grenades->OnClick_BuyOneGrenade();
  // At 60 frames a second, 110 frames are about 1.83 seconds and 125 about 2.08, one on each side
  // of the two seconds. The time scale is 0 throughout, so a countdown on scaled time would never
  // end.
  menus.Frames(110);
  EXPECT_TRUE(grenades->infoPopup->activeSelf());
  menus.Frames(15);
  EXPECT_FALSE(grenades->infoPopup->activeSelf());
  grenades->OnClick_Back();
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(grenades->gameObject()->activeSelf());
}

TEST_F(ConsumableStoreTest, AMenuPurchaseRefreshesTheTopBar) {
  // One kit costs 300, so the top bar should go from 1000 to 700.
  SetCash(1000);
  kits->OnClick_BuyOneHealthKit();
  EXPECT_EQ(menus.TopBarCash(), "700");
}

// Wired while inactive, like the shop panels, and given the navigator through which its messages
// are shown.
StoreManager* MakeOffers(MenuNavigator* navigator) {
  GameObject* panel = GameObject::Create("Store");
  panel->SetActive(false);
  auto* offers = panel->AddComponent<StoreManager>();
  offers->canvasHandler = navigator;
  offers->totalCashText = testing::MakeLabel("StoreCash");
  panel->SetActive(true);
  return offers;
}

// Calls the pay-out methods directly, with no advert involved: 20 + 500 gives 520, and the later
// grenade and the missing video leave that cash alone.
TEST_F(ConsumableStoreTest, AdvertPayOutsAddTheirRewardAndSayItInTheInformationPopup) {
  StoreManager* offers = MakeOffers(menus.navigator);
  SetCash(20);
  offers->GiveReward();
  EXPECT_EQ(Prefs::GetCash(), 520);
  EXPECT_EQ(menus.navigator->InfoShown(), "You received coins 500 cash");
  EXPECT_EQ(menus.TopBarCash(), "520");
  int grenadesBefore = Prefs::GetGrenadeCount();
  offers->GiveGrenade();
  EXPECT_EQ(Prefs::GetGrenadeCount(), grenadesBefore + 1);
  EXPECT_EQ(menus.navigator->InfoShown(), "You Collected One Grenade");
  offers->NoReward();
  EXPECT_EQ(menus.navigator->InfoShown(), "No video found! Try again later.");
  EXPECT_EQ(Prefs::GetCash(), 520);
  EXPECT_EQ(menus.navigator->subMenusShown.back(), SubMenuNames::INFO_POPUP);
}

// Adds a scripted advert SDK and a manager listening to it, so a test decides when an advert is
// ready and when its reward arrives.
class AdvertOfferTest : public ConsumableStoreTest {
 protected:
  void SetUp() override {
    auto scripted = std::make_unique<testing::ScriptedAdsSdk>();
    // Taken before the move below hands ownership to the service; the test keeps only this plain
    // pointer for scripting.
    sdk = scripted.get();
    menus.sound.engine.Use<AdsSdkService>().Replace(std::move(scripted));
    ads = GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    menus.Frames(1);  // attaches to the SDK
    // Reported only after the manager has had a frame to attach, or the report could come before
    // anyone listens. The next frame lets the manager act on it.
    sdk->ReportInitialized(true);
    menus.Frames(1);
  }
  void AdvertReady(bool ready) { sdk->ready[testing::ScriptedAdsSdk::Index(AdFormat::Rewarded)] = ready; }
  // Matches the recorded call's whole text, so adverts of another format or unit are not counted.
  int AdvertsShown() const { return sdk->CallCount("show rewarded " + ads->rewardedAdUnitId); }
  // Raises the reward event by hand, as the SDK would after a watched advert. Showing an advert
  // does not pay by itself.
  void Rewarded() {
    AdInfo info{ads->rewardedAdUnitId, "Scripted", "", 0};
    sdk->Events(AdFormat::Rewarded).OnAdReceivedRewardEvent.Raise(ads->rewardedAdUnitId, info);
  }

  testing::ScriptedAdsSdk* sdk = nullptr;
  AdsManager* ads = nullptr;
  // Built with the fixture, so the offers panel exists before SetUp creates the advert manager.
  StoreManager* offers = MakeOffers(menus.navigator);
};

TEST_F(AdvertOfferTest, AFreeCashAdvertPaysFiveHundredOnce) {
  SetCash(0);
  AdvertReady(true);
  offers->OnClick_GetFreeCoins();
  EXPECT_EQ(AdvertsShown(), 1);
  EXPECT_EQ(Prefs::GetCash(), 0) << "nothing before the reward";
  Rewarded();
  // Cash must stay at 500; a listener left behind by the first reward would make it 1000.
  Rewarded();  // a second reward event finds no listener
  EXPECT_EQ(Prefs::GetCash(), 500);
  EXPECT_EQ(menus.navigator->InfoShown(), "You received coins 500 cash");
  EXPECT_EQ(menus.TopBarCash(), "500");
}

TEST_F(AdvertOfferTest, WithNoAdvertNothingIsPaidAndThePlayerIsTold) {
  SetCash(0);
  AdvertReady(false);
  offers->OnClick_GetFreeCoins();
  EXPECT_EQ(AdvertsShown(), 0);
  EXPECT_EQ(menus.navigator->InfoShown(), "No video found! Try again later.");
  EXPECT_EQ(menus.navigator->subMenusShown.back(), SubMenuNames::INFO_POPUP);
  EXPECT_EQ(Prefs::GetCash(), 0);
}

// Three offers are tapped before a single reward event. The grenade, tapped last, is paid, while
// the cash and kit offers before it must leave no trace.
TEST_F(AdvertOfferTest, TheOfferTappedLastIsPaidAndOnlyIt) {
  SetCash(0);
  AdvertReady(true);
  int grenades = Prefs::GetGrenadeCount(), kits = Prefs::GetHealthCountCount();
  offers->OnClick_GetFreeCoins();
  offers->OnClick_GetFreeHealthKit();
  offers->OnClick_GetFreeGrenade();
  Rewarded();
  EXPECT_EQ(Prefs::GetGrenadeCount(), grenades + 1);
  EXPECT_EQ(Prefs::GetHealthCountCount(), kits);
  EXPECT_EQ(Prefs::GetCash(), 0);
  EXPECT_EQ(menus.navigator->InfoShown(), "You Collected One Grenade");
}

TEST_F(AdvertOfferTest, ARewardAfterThePanelIsGoneIsIgnored) {
  SetCash(0);
  AdvertReady(true);
  offers->OnClick_GetFreeCoins();
  menus.sound.engine.world().Destroy(offers->gameObject());
  // The frame lets the destruction go through, so the event reaches a panel that is gone with its
  // offer still waiting.
  menus.Frames(1);
  Rewarded();
  EXPECT_EQ(Prefs::GetCash(), 0);
}

}  // namespace
}  // namespace torvu
