/*
 * Shows the horse and character selection screens, taps their handlers directly and checks what is
 * then visible, stored in the preferences and paid. Both fixtures build a screen while it is
 * inactive and wire its fields, so the screen's own work on being shown starts when a test
 * activates it. Preferences are the shared state: a handler writes the chosen index, ownership or
 * cash there, and a later showing reads it back. Horses have prices and must be owned before they
 * can be equipped, while characters have neither step.
 */
#include "game/menus/horse_selection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/core/player_data_controller.h"
#include "game/core/player_prefs_manager.h"
#include "game/menus/character_selection.h"
#include "game/menus/character_specs_manager.h"
#include "game/menus/horse_button_toggle.h"
#include "game/menus/horse_specs_manager.h"
#include "game/menus/menu_fixture.h"

namespace torvu {
namespace {

using Prefs = PlayerPrefsManager;

// Four horses priced 0, 2000, 3500 and 5000; horse 0 owned.
class HorseSelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* screen = GameObject::Create("HorseSelection");
    screen->SetActive(false);
    horses = screen->AddComponent<HorseSelection>();
    horses->canvasHandler = menus.navigator;
    menus.navigator->table.horsePrices = {0, 2000, 3500, 5000};
    for (int i = 0; i < 4; ++i) horses->horses.emplace_back(testing::MakeObject("Horse"));
    specs = testing::MakeObject("Specs")->AddComponent<HorseSpecsManager>();
    specs->horseName = {"Ash", "Bramble", "Cinder", "Dusk"};
    specs->horseNameLabel = testing::MakeLabel("Name");
    horses->horseSpecs = specs;
    horses->equipHorseButton = testing::MakeObject("Equip");
    horses->equipedHorseButton = testing::MakeObject("Equipped");
    horses->lockImage = testing::MakeObject("Lock");
    horses->purchaseHorseButton = testing::MakeObject("Buy");
    GameObject* priceParent = testing::MakeObject("Price");
    horses->horsePriceText = testing::MakeLabel("PriceText");
    // Shown() reads the visibility of the label's parent, not of the label itself, so the label
    // needs a parent object here; without one Shown() would have nothing to ask.
    horses->horsePriceText->transform().SetParent(&priceParent->transform());
    Prefs::SetUnlockHorse(0, Prefs::Yes);
  }
  void Open() { horses->gameObject()->SetActive(true); }
  // Which of lock, buy, price, equip and equipped are shown, as "LBPE-" and the like.
  std::string Shown() const {
    // activeSelf() is the object's own flag, so the marks do not depend on whether a parent is
    // active.
    auto mark = [](GameObject* o, char c) { return o->activeSelf() ? c : '-'; };
    return {mark(horses->lockImage, 'L'), mark(horses->purchaseHorseButton, 'B'),
            mark(horses->horsePriceText->transform().parent()->gameObject(), 'P'),
            mark(horses->equipHorseButton, 'E'), mark(horses->equipedHorseButton, 'M')};
  }

  testing::MenuFixture menus;
  HorseSelection* horses = nullptr;
  HorseSpecsManager* specs = nullptr;
};

// No selection is stored beforehand, so index 0 is the default, and the fifth mark means that
// horse is the equipped one.
TEST_F(HorseSelectionTest, OpeningShowsTheEquippedHorseWithItsMarker) {
  Open();
  EXPECT_EQ(menus.navigator->activeMenu, MenuNames::HORSE_SELECTION);
  EXPECT_EQ(horses->currentHorseIndex, 0);
  EXPECT_EQ(Shown(), "----M");
  EXPECT_EQ(specs->horseNameLabel->text, "Ash");
  EXPECT_TRUE(horses->horses[0]->activeSelf());
  EXPECT_FALSE(horses->horses[1]->activeSelf());
}

TEST_F(HorseSelectionTest, ALockedHorseShowsItsPriceAndNeverTheEquipButton) {
  Open();
  // Horse 2 costs 3500 and was not unlocked in SetUp. Browsing to it changes what is shown, while
  // the stored selection stays at 0 even after the equip handler is called directly.
  horses->OnClick_SelectHorseByIndex(2);
  EXPECT_EQ(Shown(), "LBP--");
  EXPECT_EQ(horses->horsePriceText->text, "3500");
  horses->OnClick_SelectHorse();
  EXPECT_EQ(Prefs::GetCurrentlySelectedHorse(), 0) << "a horse not owned is not equipped";
}

// The rows share one fixture, so ownership and cash carry over from row to row. Each row therefore
// uses a different horse and sets its own balance first.
TEST_F(HorseSelectionTest, BuyingTakesThePriceOnceAndUnlocksWithoutEquipping) {
  struct Case {
    int horse;
    int cash;
    int cashAfter;
    bool owned;
    const char* shown;
    bool storeOpened;
  };
  // For horse 2, 5000 - 3500 leaves 1500. The second press then finds the horse owned: it takes
  // nothing, and it does not open the store either, although 1500 would no longer cover the price.
  const std::vector<Case> cases = {
      {1, 2000, 0, true, "---E-", false},    // exactly the price
      {2, 5000, 1500, true, "---E-", false},
      {3, 4999, 4999, false, "LBP--", true},  // one short: the store opens
      {0, 100, 100, true, "----M", false},   // owned already: nothing to pay
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("horse " + std::to_string(c.horse) + " with " + std::to_string(c.cash));
    // SetCash adds its argument to the balance, so the difference is passed to reach an exact
    // amount. Before the third row the balance is 1500, and 4999 - 1500 = 3499 is added to make
    // 4999.
    Prefs::SetCash(c.cash - Prefs::GetCash());
    // The navigator records popups across rows; without clearing, the store opened for horse 3
    // would still be counted in the row for horse 0.
    menus.navigator->subMenusShown.clear();
    Open();
    horses->OnClick_SelectHorseByIndex(c.horse);
    horses->OnClick_BuyHorse();
    horses->OnClick_BuyHorse();  // a second press of the same purchase
    EXPECT_EQ(Prefs::GetCash(), c.cashAfter);
    EXPECT_EQ(Prefs::IsYes(Prefs::GetUnlockHorse(c.horse)), c.owned);
    EXPECT_EQ(Shown(), c.shown);
    // Rows that pay nothing set their cash straight through the preferences, so the top bar is
    // compared only where a purchase changed the balance.
    if (c.cashAfter != c.cash) {
      EXPECT_EQ(menus.TopBarCash(), std::to_string(c.cashAfter)) << "the top bar follows";
    }
    EXPECT_EQ(!menus.navigator->subMenusShown.empty(), c.storeOpened);
    if (c.storeOpened) {
      EXPECT_EQ(menus.navigator->subMenusShown.front(), SubMenuNames::STORE);
    }
    // Hiding the screen makes the Open() of the next row a real change from hidden to shown.
    horses->gameObject()->SetActive(false);
  }
}

TEST_F(HorseSelectionTest, EquippingABoughtHorseStoresItAndShowsTheMarker) {
  Prefs::SetCash(2000);
  Open();
  // The equip handler takes no index: it acts on the horse last browsed to, so the order here is
  // browse, buy, equip.
  horses->OnClick_SelectHorseByIndex(1);
  horses->OnClick_BuyHorse();
  horses->OnClick_SelectHorse();
  EXPECT_EQ(Prefs::GetCurrentlySelectedHorse(), 1);
  EXPECT_EQ(Shown(), "----M");
}

TEST_F(HorseSelectionTest, AHorseWithoutAPriceIsNotGivenAway) {
  // Index 4 is valid in the list of models but lies one past the end of the four prices. The 9000
  // in cash rules out a lack of money as the reason for the refusal, and the price label stays
  // empty instead of reading 0.
  horses->horses.emplace_back(testing::MakeObject("Horse"));  // a fifth model, no fifth price
  Prefs::SetCash(9000);
  Open();
  horses->OnClick_SelectHorseByIndex(4);
  horses->OnClick_BuyHorse();
  EXPECT_EQ(Prefs::GetCash(), 9000);
  EXPECT_FALSE(Prefs::IsYes(Prefs::GetUnlockHorse(4)));
  EXPECT_EQ(horses->horsePriceText->text, "");
}

TEST_F(HorseSelectionTest, AStoredHorseOutsideTheListShowsTheNearestOne) {
  // The stored index is clamped to 0..3: -3 opens on horse 0 and 9 on horse 3.
  for (int stored : {-3, 9}) {
    Prefs::SetCurrentlySelectedHorse(stored);
    Open();
    EXPECT_EQ(horses->currentHorseIndex, stored < 0 ? 0 : 3);
    horses->gameObject()->SetActive(false);
  }
}

// Tabs count from zero, so tab 2 lights the third image. A tab past the last image turns all four
// off and leaves the shown horse as it was.
TEST_F(HorseSelectionTest, TabsHighlightTheirOwnTabAndFourOrFiveNone) {
  GameObject* strip = testing::MakeObject("Tabs");
  strip->SetActive(false);
  auto* tabs = strip->AddComponent<HorseButtonToggle>();
  tabs->horseSelection = horses;
  std::vector<Image*> images = {testing::MakeImage("T1"), testing::MakeImage("T2"), testing::MakeImage("T3"),
                                testing::MakeImage("T4")};
  tabs->Character_One = images[0];
  tabs->Character_Two = images[1];
  tabs->Character_Three = images[2];
  tabs->Character_Four = images[3];
  for (auto* sprites : {&tabs->Character_One_Sprites, &tabs->Character_Two_Sprites, &tabs->Character_Three_Sprites,
                        &tabs->Character_Four_Sprites}) {
    // The order matters: the sprite at index 0 is the normal look and the one at index 1 the
    // highlighted look.
    sprites->push_back(Asset<Sprite>("normal.png", std::make_shared<Sprite>()));
    sprites->push_back(Asset<Sprite>("lit.png", std::make_shared<Sprite>()));
  }
  auto lit = [&] {
    std::string s;
    for (Image* image : images) s += image->sprite.path() == "lit.png" ? "1" : "0";
    return s;
  };
  Open();
  // The strip is activated after the horse screen, because enabling it already taps tab 0 and
  // passes that on to the horses.
  strip->SetActive(true);
  EXPECT_EQ(lit(), "1000") << "enabled, the strip taps the first tab";
  const std::vector<std::pair<int, const char*>> taps = {{2, "0010"}, {3, "0001"}, {4, "0000"}, {7, "0000"}};
  for (const auto& [tab, expected] : taps) {
    tabs->OnClick_ChangeCharacter(tab);
    EXPECT_EQ(lit(), expected) << "tab " << tab;
  }
  EXPECT_EQ(horses->currentHorseIndex, 3) << "tabs beyond the horses show nothing new";
}

// Index 3 sets both bars, and index 0 then replaces the name but leaves the bars at 0.8 and 0.4.
// Index 12 is past the four names, so the label keeps its last text.
TEST_F(HorseSelectionTest, BarsFollowTheTableAndIndexZeroChangesOnlyTheName) {
  specs->damageImg = testing::MakeImage("Damage");
  specs->stabilityImg = testing::MakeImage("Stability");
  specs->SetHorseSpecs(3);
  EXPECT_FLOAT_EQ(specs->damageImg->fillAmount, 0.8f);
  EXPECT_FLOAT_EQ(specs->stabilityImg->fillAmount, 0.4f);
  specs->SetHorseSpecs(0);
  EXPECT_EQ(specs->horseNameLabel->text, "Ash");
  EXPECT_FLOAT_EQ(specs->damageImg->fillAmount, 0.8f);
  specs->SetHorseSpecs(12);  // no name, no bars: nothing changes
  EXPECT_EQ(specs->horseNameLabel->text, "Ash");
}

class CharacterSelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The screen records the first visit in this controller's playerData, so the controller is
    // created before the screen is.
    saved = GameObject::Create("PlayerData")->AddComponent<PlayerDataController>();
    GameObject* screen = GameObject::Create("CharacterSelection");
    screen->SetActive(false);
    characters = screen->AddComponent<CharacterSelection>();
    characters->canvasHandler = menus.navigator;
    for (int i = 0; i < 4; ++i) characters->characters.emplace_back(testing::MakeObject("Warrior"));
    auto* specs = testing::MakeObject("Specs")->AddComponent<CharacterSpecsManager>();
    specs->characterName = {"Torvu", "Hild", "Ragnar", "Sigrun"};
    specs->characterNameLabel = testing::MakeLabel("Name");
    characters->characterSpecs = specs;
    characters->equipCharacterButton = testing::MakeObject("Equip");
    characters->equipedCharacterButton = testing::MakeObject("Equipped");
  }
  testing::MenuFixture menus;
  PlayerDataController* saved = nullptr;
  CharacterSelection* characters = nullptr;
};

TEST_F(CharacterSelectionTest, AnyCharacterCanBeEquippedAndTheFirstVisitIsSavedOnce) {
  characters->gameObject()->SetActive(true);
  EXPECT_TRUE(saved->playerData.clickedCharacterSelection);
  characters->OnClick_SelectCharacterByIndex(3);
  EXPECT_TRUE(characters->equipCharacterButton->activeSelf());
  characters->OnClick_SelectCharacter();
  EXPECT_EQ(Prefs::GetCurrentlySelectedCharacter(), 3);
  EXPECT_FALSE(characters->equipCharacterButton->activeSelf());
  EXPECT_TRUE(characters->equipedCharacterButton->activeSelf());
  characters->gameObject()->SetActive(false);
  // The first showing has already saved the visit. With the file deleted, a second save would
  // create it again, so its absence proves that the second showing wrote nothing.
  std::filesystem::remove(PlayerDataController::FilePath());
  characters->gameObject()->SetActive(true);
  EXPECT_FALSE(std::filesystem::exists(PlayerDataController::FilePath())) << "saved the first time only";
  // The reopened screen starts from the stored choice, character 3, not from the first one.
  EXPECT_EQ(characters->currentCharacterIndex, 3);
}

}  // namespace
}  // namespace torvu
