// The mission's result screen and store panels as their templates build them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/prefab.h"
#include "engine/ui/button.h"
#include "game/menus/info_dialoge.h"
#include "game/mission/mission_ending.h"
#include "game/mission_end/result_screen_fixture.h"
#include "game/store/grenade_store.h"
#include "game/store/health_store.h"
#include "game/store/store_manager.h"

namespace torvu {
namespace {

using Prefs = PlayerPrefsManager;

// The names of the reference fields a component leaves unset.
class UnsetReferences final : public FieldVisitor {
 public:
  // Holds the names in the order VisitFields reports them, so a test that compares the whole list
  // fails on an extra unset field as well as on a missing one.
  std::vector<std::string> names;
  void Field(std::string_view, bool&) override {}
  void Field(std::string_view, int&) override {}
  void Field(std::string_view, float&) override {}
  void Field(std::string_view, std::string&) override {}
  void Field(std::string_view, Vector2&) override {}
  void Field(std::string_view, Vector3&) override {}
  void Field(std::string_view, Color&) override {}
  // Only references can be left unset in the sense tested here, so the other overrides ignore what
  // they are handed.
  void Field(std::string_view name, RefSlot& slot) override {
    if (!slot.get()) names.emplace_back(name);
  }
  void Field(std::string_view, AssetSlot&) override {}
  void Field(std::string_view, Bindings&) override {}
  void Field(std::string_view, ListSlot&) override {}
  void Field(std::string_view, StructSlot&) override {}
};

// Returns the T on the root of a fresh instance, or null if the template gives no root or the root
// has no T, so callers check the pointer before using it. The checks are EXPECT because a gtest
// ASSERT cannot be used in a function that returns a value.
template <class T>
T* Build(const char* path) {
  GameObject* root = Instantiate(Assets::Load<Prefab>(path));
  EXPECT_NE(root, nullptr) << path;
  if (!root) return nullptr;
  EXPECT_FALSE(root->activeSelf()) << path << " waits closed until it is opened";
  return root->GetComponent<T>();
}

// The path is relative to root and does not include root's own name. A failed ASSERT leaves only
// this helper, so the calling test goes on to its next line.
void Press(GameObject* root, const char* path) {
  Transform* found = root->transform().Find(path);
  ASSERT_NE(found, nullptr) << path;
  Button* button = found->gameObject()->GetComponent<Button>();
  ASSERT_NE(button, nullptr) << path;
  button->Press();
}

// The leading :: is needed because torvu::testing also exists and would be found first. Protected
// inheritance still lets the test bodies use the fixture's members directly.
class ResultPrefabsTest : public ::testing::Test, protected testing::ResultFixture {};

// Comparing with a list of exactly one name checks two things: nothing else was forgotten in the
// template, and hudMenu really is left for the scene to fill.
TEST_F(ResultPrefabsTest, TheResultScreenHasEveryPanelLabelAndButtonButTheHud) {
  auto* built = Build<GameOverMenuManager>("prefabs/mission/GameOverMenu.json");
  ASSERT_NE(built, nullptr);
  UnsetReferences unset;
  built->VisitFields(unset);
  EXPECT_EQ(unset.names, std::vector<std::string>{"hudMenu"}) << "the scene sets the HUD";
}

// The labels reveal their text while play is frozen, and the buttons reach the screen.
TEST_F(ResultPrefabsTest, AWonStoryLevelPlaysThroughTheBuiltScreen) {
  auto* built = Build<GameOverMenuManager>("prefabs/mission/GameOverMenu.json");
  ASSERT_NE(built, nullptr);
  // The link is needed both ways: the screen refers to the HUD, and the HUD's GameOver opens
  // whatever gameOverMenu holds. The second assignment puts the built screen in place of the one
  // the fixture made.
  built->hudMenu = hud;
  hud->gameOverMenu = built->gameObject();
  // Starting from no cash makes the total after collecting equal to the reward, so one string
  // serves for both labels.
  SetCash(0);
  PlayStoryOne(4, 5);
  WinStoryLevel();
  // No frame has been stepped yet, so the freeze comes from opening the screen itself. The 60
  // frames that follow must finish the label's text although the time scale is 0.
  ASSERT_EQ(Time::timeScale(), 0);
  Frames(60);
  // The amount is read from the screen rather than written out, since a level's pay is a range
  // that starts at the table's figure, here 500 for index 4.
  const std::string reward = std::to_string(built->RewardCash());
  EXPECT_EQ(built->collectRewardText->gameObject()->GetComponent<Text>()->text, reward);
  Press(built->gameObject(), "CollectRewardMenu/Collect");
  EXPECT_FALSE(Shown(built->collectRewardMenu));
  EXPECT_TRUE(Shown(built->victoryMenu));
  Frames(60);
  EXPECT_EQ(built->lvlCompleteTotalCashText->gameObject()->GetComponent<Text>()->text, reward);
  EXPECT_FALSE(built->lvlCompleteHeadshotsText->gameObject()->activeInHierarchy());
  EXPECT_TRUE(built->nextButton->activeInHierarchy());
  EXPECT_FALSE(built->homeButton->activeInHierarchy());
  Press(built->gameObject(), "VictoryMenu/Next");
  EXPECT_EQ(Prefs::GetNext(), Constants::Next::NextMission);
  // Next moves the chosen level on by one, from index 4 to 5, and play must run again at normal
  // speed.
  EXPECT_EQ(Prefs::GetCurrentLevelOfStoryOne(), 5);
  EXPECT_EQ(Time::timeScale(), 1);
}

// Covers a mode that has a panel of its own and skips the collect step: the total is on show after
// the frames without a button press. Cash starts at 0, so that total is the reward alone.
TEST_F(ResultPrefabsTest, AWonTeamBattleShowsItsPanelAndItsButtonsLeaveIt) {
  auto* built = Build<GameOverMenuManager>("prefabs/mission/GameOverMenu.json");
  ASSERT_NE(built, nullptr);
  built->hudMenu = hud;
  hud->gameOverMenu = built->gameObject();
  SetCash(0);
  Prefs::SetMode(Constants::Mode::TeamBattle);
  // The ending has to be set before GameOver, which opens the screen on the strength of it.
  EndMission(MissionEnding::EnemyTeamDefeated);
  hud->GameOver();
  Frames(60);
  EXPECT_TRUE(Shown(built->resultTeamBattleMenu));
  EXPECT_EQ(built->resultTeamBattleTotalCashText->gameObject()->GetComponent<Text>()->text,
            std::to_string(built->RewardCash()));
  // Retry asks for the mode selection here, not for another round straight away.
  Press(built->gameObject(), "TeamBattleMenu/Retry");
  EXPECT_EQ(Prefs::GetNext(), Constants::Next::ModeSelection);
}

// Answers No first and then Yes, which also shows that refusing leaves the failed panel's Skip
// button working for a second try.
TEST_F(ResultPrefabsTest, TheFailedPanelsSkipButtonLeadsToTheSkipAndItsAnswers) {
  auto* built = Build<GameOverMenuManager>("prefabs/mission/GameOverMenu.json");
  ASSERT_NE(built, nullptr);
  built->hudMenu = hud;
  hud->gameOverMenu = built->gameObject();
  SetCash(900);
  PlayStoryOne(2, 3);
  LoseStoryLevel(true);
  EXPECT_TRUE(Shown(built->failedMenu));
  Press(built->gameObject(), "FailedMenu/Skip");
  EXPECT_TRUE(Shown(built->skipMenu));
  Press(built->gameObject(), "SkipMenu/No");
  EXPECT_FALSE(Shown(built->skipMenu));
  Press(built->gameObject(), "FailedMenu/Skip");
  Press(built->gameObject(), "SkipMenu/Yes");
  // 900 less the table's skip price of 500 leaves 400. Index 2 was played with 3 stored as
  // unlocked, so the skip raises that to 4, and the player goes to the level selection.
  EXPECT_EQ(Prefs::GetCash(), 400);
  EXPECT_EQ(Prefs::GetLevelsOfStory_One(), 4);
  EXPECT_EQ(Prefs::GetNext(), Constants::Next::LevelSelection);
}

// Later and Never both close the popup, so the stored RateGame value is what tells them apart: it
// stays 0 after Later and becomes Yes after Never. The popup is reopened by hand in between
// because the first press closed it.
TEST_F(ResultPrefabsTest, TheRateUsPopupClosesLaterOrForGood) {
  auto* built = Build<GameOverMenuManager>("prefabs/mission/GameOverMenu.json");
  ASSERT_NE(built, nullptr);
  built->hudMenu = hud;
  built->gameObject()->SetActive(true);
  built->RateUsMenu->SetActive(true);
  Press(built->RateUsMenu.get(), "LikeScreen/Later");
  EXPECT_FALSE(Shown(built->RateUsMenu));
  EXPECT_EQ(Prefs::GetRateGame(), 0);
  built->RateUsMenu->SetActive(true);
  Press(built->RateUsMenu.get(), "LikeScreen/Never");
  EXPECT_FALSE(Shown(built->RateUsMenu));
  EXPECT_EQ(Prefs::GetRateGame(), Prefs::Yes);
}

TEST_F(ResultPrefabsTest, TheMissionStorePanelsKnowTheyAreInAMission) {
  auto* store = Build<StoreManager>("prefabs/mission/StoreMenu.json");
  auto* grenades = Build<GrenadeStore>("prefabs/mission/GrenadeStoreMenu.json");
  auto* kits = Build<HealthStore>("prefabs/mission/HealthKitStoreMenu.json");
  ASSERT_TRUE(store && grenades && kits);
  EXPECT_EQ(store->storeType, StoreType::Gameplay);
  EXPECT_EQ(grenades->grenadeStoreType, StoreType::Gameplay);
  EXPECT_EQ(kits->healthStoreType, StoreType::Gameplay);
  // Cash is set before the kit panel opens, and no frame is stepped before its label is read, so
  // the panel must show the amount on opening.
  SetCash(300);
  kits->gameObject()->SetActive(true);
  // Opening the panel in a mission freezes play, and going back must undo that or the mission
  // would stay stopped.
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_EQ(kits->totalCashText->text, "300");
  kits->OnClick_Back();
  EXPECT_EQ(Time::timeScale(), 1);
  store->gameObject()->SetActive(true);
  Press(store->gameObject(), "Close");
  EXPECT_FALSE(store->gameObject()->activeSelf());
}

// A player out of kits in a fight gets one for an advert on the kit panel itself.
TEST_F(ResultPrefabsTest, TheMissionGrenadeAndKitPanelsOfferOneForAnAdvertThroughTheHud) {
  GameObject* info = GameObject::Create("InfoMenu");
  // Kept closed so that the later check on activeSelf proves the gift opened it.
  info->SetActive(false);
  hud->infoMenu = info->AddComponent<InfoDialoge>();
  hud->infoMenu->infoText = GameObject::Create("InfoText")->AddComponent<Text>();
  for (const char* path : {"prefabs/mission/GrenadeStoreMenu.json", "prefabs/mission/HealthKitStoreMenu.json"}) {
    SCOPED_TRACE(path);
    // These are the same templates that the previous test builds as GrenadeStore and HealthStore:
    // their roots carry a StoreManager as well, which handles the free offer.
    auto* offers = Build<StoreManager>(path);
    ASSERT_NE(offers, nullptr);
    EXPECT_EQ(offers->storeType, StoreType::Gameplay);
    EXPECT_EQ(offers->hudMenus.get(), nullptr) << "the panel finds the scene's HUD itself";
    Transform* offer = offers->transform().Find("FreeOffer");
    ASSERT_NE(offer, nullptr);
    ASSERT_NE(offer->gameObject()->GetComponent<Button>(), nullptr);
  }
  auto* kits = Build<HealthStore>("prefabs/mission/HealthKitStoreMenu.json");
  ASSERT_NE(kits, nullptr);
  hud->healthKitStoreMenu = kits->gameObject();
  kits->gameObject()->SetActive(true);
  // The count is compared with its earlier value, so the test does not depend on how many kits a
  // new store starts with.
  const int before = Prefs::GetHealthCountCount();
  // The gift is called directly, with no advert played. The panel was given no HUD by the test, so
  // the message reaching the HUD's info menu shows that it found one itself.
  kits->gameObject()->GetComponent<StoreManager>()->GiveHealthKit();
  EXPECT_EQ(Prefs::GetHealthCountCount(), before + 1);
  EXPECT_TRUE(info->activeSelf());
  EXPECT_EQ(hud->infoMenu->infoText->text, "You Collected One HealthKit");
}

}  // namespace
}  // namespace torvu
