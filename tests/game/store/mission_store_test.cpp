// The store's panels in a mission: messages in the HUD's information popup,
// cash labels of the open panels and the player controls' kit count kept up to date.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/time.h"
#include "engine/platform/player_prefs.h"
#include "game/core/player_prefs_manager.h"
#include "game/menus/info_dialoge.h"
#include "game/mission/hud_menu_manager.h"
#include "game/mission/player_ui_manager.h"
#include "game/sound_fixture.h"
#include "game/store/grenade_store.h"
#include "game/store/health_store.h"
#include "game/store/store_manager.h"
#include "tests/engine/platform/temp_folder.h"

namespace torvu {
namespace {

using Prefs = PlayerPrefsManager;

Text* Label(const char* name) { return GameObject::Create(name)->AddComponent<Text>(); }

// Unlike a menu panel, this one is returned inactive: the caller can still set its store type, and
// a test decides when it opens.
template <class Store>
Store* MakePanel(const char* name) {
  GameObject* panel = GameObject::Create(name);
  panel->SetActive(false);
  auto* store = panel->AddComponent<Store>();
  store->totalCashText = Label("Cash");
  store->infoPopup = GameObject::Create("InfoPopup");
  store->infoText = Label("InfoText");
  return store;
}

// Builds a mission's HUD, its two shop panels, the advert store and the player controls by hand,
// with cash and kits at 0 and the panels closed.
class MissionStoreTest : public ::testing::Test {
 protected:
  MissionStoreTest() {
    // The preferences are opened in a temporary folder before anything reads them. EXPECT is used
    // because ASSERT returns from its function, which a constructor does not allow.
    EXPECT_TRUE(PlayerPrefs::Open(folder.path()));
    hud = GameObject::Create("HUD")->AddComponent<HudMenuManager>();
    GameObject* info = GameObject::Create("InfoMenu");
    // Starts hidden, so a test that finds it active knows a message opened it.
    info->SetActive(false);
    hud->infoMenu = info->AddComponent<InfoDialoge>();
    hud->infoMenu->infoText = Label("InfoMenuText");
    grenades = MakePanel<GrenadeStore>("GrenadeStoreMenu");
    // Set while the panel is inactive, because activation goes by the type: a gameplay shop pauses
    // play when it opens.
    grenades->grenadeStoreType = StoreType::Gameplay;
    kits = MakePanel<HealthStore>("HealthKitStoreMenu");
    kits->healthStoreType = StoreType::Gameplay;
    hud->grenadeStoreMenu = grenades->gameObject();
    hud->healthKitStoreMenu = kits->gameObject();
    GameObject* storeObject = GameObject::Create("StoreMenu");
    storeObject->SetActive(false);
    store = storeObject->AddComponent<StoreManager>();
    store->storeType = StoreType::Gameplay;
    store->hudMenus = hud;
    store->totalCashText = Label("StoreCash");
    GameObject* controls = GameObject::Create("PlayerControls");
    // The local game object hides the member of the same name, hence the explicit this.
    this->controls = controls->AddComponent<PlayerUIManager>();
    this->controls->healthKitCountText = Label("KitCount");
    this->controls->requiredHealthKitImage = GameObject::Create("NoKit");
    this->controls->healthKitCountImage = GameObject::Create("KitCountImage");
    SetCash(0);
    // SetHealthCount adds its argument too, so passing the negated count brings the kits to 0.
    Prefs::SetHealthCount(-Prefs::GetHealthCountCount());
  }
  // The time scale is global and a test may end with a shop open and play paused. Without this the
  // next test would start at 0.
  ~MissionStoreTest() override { Time::SetTimeScale(1); }

  static void SetCash(int cash) { Prefs::SetCash(cash - Prefs::GetCash()); }
  // Reads the text whether or not the popup is open, so this alone does not prove that the message
  // is visible.
  std::string InfoShown() const { return hud->infoMenu->infoText->text; }

  // Declared first and so destroyed last: the folder holding the preferences outlives the sound
  // fixture.
  testing::TempFolder folder;
  testing::SoundFixture sound;
  HudMenuManager* hud = nullptr;
  GrenadeStore* grenades = nullptr;
  HealthStore* kits = nullptr;
  StoreManager* store = nullptr;
  PlayerUIManager* controls = nullptr;
};

TEST_F(MissionStoreTest, FreeCashIsToldInTheHudAndReachesTheOpenPanelsCashLabels) {
  grenades->gameObject()->SetActive(true);
  kits->gameObject()->SetActive(true);
  store->gameObject()->SetActive(true);
  // Cash changes after the panels have opened, so a label filled only on opening could not read
  // 540. All three labels depend on GiveReward refreshing them: 40 + 500.
  SetCash(40);
  store->GiveReward();
  EXPECT_EQ(Prefs::GetCash(), 540);
  EXPECT_TRUE(hud->infoMenu->gameObject()->activeSelf());
  EXPECT_EQ(InfoShown(), "You received coins 500 cash");
  EXPECT_EQ(store->totalCashText->text, "540");
  EXPECT_EQ(grenades->totalCashText->text, "540");
  EXPECT_EQ(kits->totalCashText->text, "540");
  EXPECT_EQ(Time::timeScale(), 0) << "the open grenade and kit panels keep play paused";
}

TEST_F(MissionStoreTest, AFreeHealthKitReachesTheControlsKitCount) {
  // Establishes the empty state first: count "0" with the no-kit image showing. The free kit must
  // then change the number and swap the two images.
  controls->InitHealthKitCount();
  EXPECT_EQ(controls->healthKitCountText->text, "0");
  EXPECT_TRUE(controls->requiredHealthKitImage->activeSelf());
  store->GiveHealthKit();
  EXPECT_EQ(InfoShown(), "You Collected One HealthKit");
  EXPECT_EQ(controls->healthKitCountText->text, "1");
  EXPECT_FALSE(controls->requiredHealthKitImage->activeSelf());
  EXPECT_TRUE(controls->healthKitCountImage->activeSelf());
}

// The test never calls InitHealthKitCount, so the "3" has to come from the purchase itself. Three
// kits cost 700, which uses up the cash exactly, and Back both closes the panel and sets the time
// scale to 1 again.
TEST_F(MissionStoreTest, BoughtHealthKitsReachTheControlsKitCountAndBackResumesPlay) {
  kits->gameObject()->SetActive(true);
  EXPECT_EQ(Time::timeScale(), 0);
  SetCash(700);
  kits->OnClick_BuyThreeHealthKit();
  EXPECT_EQ(controls->healthKitCountText->text, "3");
  EXPECT_EQ(Prefs::GetCash(), 0);
  kits->OnClick_Back();
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(kits->gameObject()->activeSelf());
}

// A missing video replaces the earlier message but must give nothing, so the grenade count stays
// one above where it began.
TEST_F(MissionStoreTest, AFreeGrenadeAndNoVideoAreToldInTheHud) {
  const int before = Prefs::GetGrenadeCount();
  store->GiveGrenade();
  EXPECT_EQ(Prefs::GetGrenadeCount(), before + 1);
  EXPECT_EQ(InfoShown(), "You Collected One Grenade");
  store->NoReward();
  EXPECT_EQ(InfoShown(), "No video found! Try again later.");
  EXPECT_EQ(Prefs::GetGrenadeCount(), before + 1);
}

// The advert store differs from the grenade and kit shops here: although its type is also
// gameplay, the time scale stays 1 while it is open and after it closes.
TEST_F(MissionStoreTest, TheMissionStoreClosesWithoutTouchingTheClock) {
  store->gameObject()->SetActive(true);
  EXPECT_EQ(Time::timeScale(), 1) << "the store panel does not pause";
  store->OnClick_Close();
  EXPECT_FALSE(store->gameObject()->activeSelf());
  EXPECT_EQ(Time::timeScale(), 1);
}

}  // namespace
}  // namespace torvu
