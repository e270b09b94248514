/*
 * Checks the gear screen from opening to leaving: which type and weapon it shows, what Equip
 * stores, and how the first-visit walk-through locks and frees buttons. One screen object carries
 * the weapon view, the equipped markers, the type tabs and the walk-through, which hold pointers
 * to one another. A tab picks the type, a weapon button picks a weapon within it, and Equip stores
 * that weapon for that type alone. Opening reads the stored weapons and the saved mark of an
 * earlier visit, so a test sets them before calling Open().
 */
#include "game/menus/gear_selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "game/core/player_data_controller.h"
#include "game/core/player_prefs_manager.h"
#include "game/menus/gear_selection_tutorial.h"
#include "game/menus/gear_spec_manager.h"
#include "game/menus/gears_buttons_toggle.h"
#include "game/menus/menu_fixture.h"
#include "game/menus/selected_armor.h"
#include "game/menus/weapon_choice.h"

namespace torvu {
namespace {

using Prefs = PlayerPrefsManager;
using Type = SelectedWeaponType;

// Five weapons of each type, their buttons and markers, on one screen object
// whose components open in the screen's order.
class GearSelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = GameObject::Create("PlayerData")->AddComponent<PlayerDataController>();
    // Most tests want the plain screen, so the walk-through counts as done. The tests about it set
    // this back to false before opening.
    saved->playerData.usedWeaponSelectionBefore = true;
    screen = GameObject::Create("GearSelection");
    // The object is switched off before it gets its components, so none of them opens while its
    // references are still unset. Open() switches it on when everything is wired.
    screen->SetActive(false);
    gears = screen->AddComponent<GearSelection>();
    armor = screen->AddComponent<SelectedArmor>();
    strip = screen->AddComponent<GearsButtonsToggle>();
    tutorial = screen->AddComponent<GearSelectionTutorial>();
    // The components find each other only through these pointers, some of which run both ways, as
    // between the weapon view and the tabs.
    gears->canvasHandler = menus.navigator;
    gears->gearsButtonsToggle = strip;
    gears->selectedArmor = armor;
    gears->selectionTutorial = tutorial;
    armor->gearSelection = gears;
    strip->gearSelection = gears;
    strip->selectionTutorial = tutorial;
    tutorial->gearSelection = gears;
    gears->character = testing::MakeObject("Character");
    gears->characterAnimator = gears->character->AddComponent<Animator>();
    specs = testing::MakeObject("Specs")->AddComponent<GearSpecManager>();
    // Damage is the one bar that gets an image here, so the bar checks below all read that one.
    specs->gunsNameLabel = testing::MakeLabel("Name");
    specs->damageImg = testing::MakeImage("Damage");
    gears->gearSpecs = specs;
    gears->equipGearButton = testing::MakeObject("Equip");
    gears->equipedGearButton = testing::MakeObject("Equipped");
    gears->grenadeCountText = testing::MakeLabel("Grenades");
    gears->healthKitCountText = testing::MakeLabel("Kits");
    // Each tab takes two sprites, normal first and lit second. LitTabs() tells them apart by the
    // asset path, so the paths matter although the sprites are empty.
    for (auto* sprites : {&strip->axeSprites, &strip->clubSprites, &strip->maceSprites, &strip->swordSprites,
                          &strip->hammerSprites, &strip->bowSprites}) {
      sprites->push_back(Asset<Sprite>("normal.png", std::make_shared<Sprite>()));
      sprites->push_back(Asset<Sprite>("lit.png", std::make_shared<Sprite>()));
    }
    // The order axe, club, mace, sword, hammer, bow is that of the tab numbers 0 to 5. The lists
    // below and the digits of LitTabs() follow it too.
    tabs = {testing::MakeImage("Axe"), testing::MakeImage("Club"), testing::MakeImage("Mace"),
            testing::MakeImage("Sword"), testing::MakeImage("Hammer"), testing::MakeImage("Bow")};
    strip->axeImage = tabs[0];
    strip->clubImage = tabs[1];
    strip->maceImage = tabs[2];
    strip->swordImage = tabs[3];
    strip->hammerImage = tabs[4];
    strip->bowImage = tabs[5];
    // These hold the addresses of the components' own lists, so the loop below fills the members
    // themselves. The three groups must keep the same order, because their iterators advance
    // together with the type.
    auto models = {&gears->axeGear, &gears->clubGear, &gears->maceGear, &gears->swordGear, &gears->hammerGear,
                   &gears->bowGear};
    auto images = {&armor->axeImages, &armor->clubImages, &armor->maceImages, &armor->swordImages,
                   &armor->hammerImages, &armor->bowImages};
    auto markers = {&armor->axeEquipedSprites, &armor->clubEquipedSprites, &armor->maceEquipedSprites,
                    &armor->swordEquipedSprites, &armor->hammerEquipedSprites, &armor->bowEquipedSprites};
    auto model = models.begin();
    auto image = images.begin();
    auto marker = markers.begin();
    for (int type = 0; type < 6; ++type, ++model, ++image, ++marker) {
      GameObject* list = testing::MakeObject("List");
      strip->gearContainers.emplace_back(list);
      // Five weapons a type make 0 to 4 the valid indexes, which the tests for stored values out
      // of range rely on.
      for (int i = 0; i < 5; ++i) {
        (*model)->emplace_back(testing::MakeObject("Weapon"));
        GameObject* button = testing::MakeObject("WeaponButton");
        // The button hangs under its type's list, so hiding the list on a tab change also makes
        // the button inactive.
        button->transform().SetParent(&list->transform());
        (*image)->emplace_back(button->AddComponent<Image>());
        // Indexed by type and then by position, so buttons[1][1] is the second club.
        buttons[type].push_back(button->AddComponent<Button>());
        (*marker)->emplace_back(testing::MakeObject("Marker"));
      }
    }
    // Mace and hammer are given no names; the tests that read a name use the bow.
    for (int i = 0; i < 5; ++i) {
      specs->AxeName.push_back("Axe " + std::to_string(i));
      specs->clubName.push_back("Club " + std::to_string(i));
      specs->swordName.push_back("Sword " + std::to_string(i));
      specs->bowName.push_back("Bow " + std::to_string(i));
    }
  }
  void Open() { screen->SetActive(true); }
  void Close() { screen->SetActive(false); }
  // Gives one digit a tab, 1 for lit, so a single comparison shows both the lit tab and that no
  // other is lit: "000010" is the hammer alone.
  std::string LitTabs() const {
    std::string s;
    for (Image* tab : tabs) s += tab->sprite.path() == "lit.png" ? "1" : "0";
    return s;
  }
  // Both objects must agree. If the mark and the Equip button were shown together, or neither,
  // this would be false.
  bool Equipped() const { return gears->equipedGearButton->activeSelf() && !gears->equipGearButton->activeSelf(); }
  // Counts the markers' own switches, whatever their parents are doing, so a marker in a hidden
  // list still counts.
  int MarkersShown(const std::vector<Ref<GameObject>>& markers) const {
    int shown = 0;
    for (const auto& m : markers) shown += m->activeSelf() ? 1 : 0;
    return shown;
  }

  testing::MenuFixture menus;
  PlayerDataController* saved = nullptr;
  GameObject* screen = nullptr;
  GearSelection* gears = nullptr;
  SelectedArmor* armor = nullptr;
  GearsButtonsToggle* strip = nullptr;
  GearSelectionTutorial* tutorial = nullptr;
  GearSpecManager* specs = nullptr;
  std::vector<Image*> tabs;
  std::vector<Button*> buttons[6];
};

TEST_F(GearSelectionTest, OpeningEndsOnTheAxeTabShowingTheEquippedAxe) {
  // Stored before opening, since the screen takes its first weapon from here. The index 2 is the
  // third of the five axes.
  Prefs::SetCurrentlySelectedAxe(2);
  Prefs::SetGrenadeCount(3);
  Prefs::SetHealthCount(4);
  strip->selectedWeaponType = Type::Hammer;  // left there by the last visit
  Open();
  EXPECT_EQ(menus.navigator->activeMenu, MenuNames::GEAR_SELECTION);
  // The tab is set back to the axe on opening, whatever type was left selected, and the weapon,
  // the lit tab and the visible list must follow.
  EXPECT_EQ(strip->selectedWeaponType, Type::Axe);
  EXPECT_EQ(LitTabs(), "100000");
  EXPECT_EQ(gears->currentGearIndex, 2);
  EXPECT_TRUE(gears->axeGear[2]->activeSelf());
  EXPECT_TRUE(Equipped());
  EXPECT_EQ(gears->grenadeCountText->text, "3");
  EXPECT_EQ(gears->healthKitCountText->text, "4");
  EXPECT_TRUE(strip->gearContainers[0]->activeSelf());
  EXPECT_FALSE(strip->gearContainers[4]->activeSelf());
}

TEST_F(GearSelectionTest, EachTypeKeepsItsOwnEquippedWeapon) {
  Open();
  strip->OnClick_ChangeWeaponContainer(static_cast<int>(Type::Sword));
  // Tapping a weapon only shows it. The stored sword is still 0, so Equip is offered until it is
  // tapped.
  gears->OnClick_SelectGearByIndex(3);
  EXPECT_FALSE(Equipped());
  gears->Onclick_SelectGear();
  EXPECT_TRUE(Equipped());
  // Equipping has to move the marker, not add one: the count catches an old marker that was left
  // on.
  EXPECT_EQ(MarkersShown(armor->swordEquipedSprites), 1);
  EXPECT_TRUE(armor->swordEquipedSprites[3]->activeSelf());
  Close();
  Open();
  // Reopening goes to the axe tab, so the sword tab must be tapped again before its stored weapon
  // can be seen.
  strip->OnClick_ChangeWeaponContainer(static_cast<int>(Type::Sword));
  EXPECT_EQ(gears->currentGearIndex, 3);
  EXPECT_TRUE(Equipped());
  for (Type other : {Type::Axe, Type::Club, Type::Mace, Type::Hammer, Type::Bow})
    EXPECT_EQ(StoredWeaponIndex(other), 0);
}

TEST_F(GearSelectionTest, TabsHighlightOneTypeAndOnlyTheBowTakesTheBowPose) {
  Open();
  struct Tap {
    int tab;
    const char* lit;
    Type shown;
    bool bowPose;
  };
  // The taps run in sequence on one screen. Tab 9 does not exist and must leave the bow as it was;
  // the club after it shows that the bow pose is also taken off again.
  const std::vector<Tap> taps = {{4, "000010", Type::Hammer, false}, {0, "100000", Type::Axe, false},
                                 {5, "000001", Type::Bow, true},     {9, "000001", Type::Bow, true},
                                 {1, "010000", Type::Club, false}};
  for (const Tap& tap : taps) {
    strip->OnClick_ChangeWeaponContainer(tap.tab);
    EXPECT_EQ(LitTabs(), tap.lit) << "tab " << tap.tab;
    EXPECT_EQ(strip->selectedWeaponType, tap.shown);
    EXPECT_EQ(gears->characterAnimator->GetBool("IsBowEquiped"), tap.bowPose);
  }
}

// Every weapon with a row shows its own bars, the first of each type too; a
// weapon without a row changes only the name.
TEST_F(GearSelectionTest, EachWeaponShowsItsOwnBarsAndOneWithoutARowOnlyItsName) {
  // A row belongs to the weapon at the same index, and its first number is the damage. The bow
  // gets rows for weapons 0 to 2, which leaves 3 and 4 without one.
  specs->bowBars = {{0.35f, 0.8f, 0.6f, 0.55f}, {0.6f, 0.65f, 0.7f, 0.75f}, {0.5f, 0.7f, 0.85f, 0.55f}};
  specs->axeBars = {{0.4f, 0.6f, 0.65f, 0.7f}};
  Open();
  EXPECT_FLOAT_EQ(specs->damageImg->fillAmount, 0.4f) << "the first axe, shown on opening";
  strip->OnClick_ChangeWeaponContainer(static_cast<int>(Type::Bow));
  EXPECT_FLOAT_EQ(specs->damageImg->fillAmount, 0.35f) << "the first bow";
  gears->OnClick_SelectGearByIndex(2);
  EXPECT_FLOAT_EQ(specs->damageImg->fillAmount, 0.5f);
  // The damage bar still shows the 0.5 of bow 2, chosen just before, while the name has moved on
  // to bow 4.
  gears->OnClick_SelectGearByIndex(4);
  EXPECT_EQ(specs->gunsNameLabel->text, "Bow 4");
  EXPECT_FLOAT_EQ(specs->damageImg->fillAmount, 0.5f) << "bow 4 has no row";
}

TEST_F(GearSelectionTest, StoredWeaponsOutsideTheListShowTheNearestWeapon) {
  // With five weapons the index is held within 0 to 4, so -4 shows weapon 0 and 11 shows weapon 4.
  Prefs::SetCurrentlySelectedAxe(-4);
  Prefs::SetCurrentlySelectedClub(11);
  Open();
  EXPECT_EQ(gears->currentGearIndex, 0);
  strip->OnClick_ChangeWeaponContainer(static_cast<int>(Type::Club));
  EXPECT_EQ(gears->currentGearIndex, 4);
  // The stored 11 is not the 4 on show, so the screen offers Equip and does not mark the weapon as
  // equipped.
  EXPECT_FALSE(Equipped()) << "the player can equip a weapon that is there";
  gears->OnClick_SelectGearByIndex(7);
  EXPECT_EQ(gears->currentGearIndex, 4);
}

TEST_F(GearSelectionTest, WalkThroughLetsOneButtonAtATimeAndGivesEveryButtonBackItsState) {
  saved->playerData.usedWeaponSelectionBefore = false;
  Button* off = testing::MakeObject("AlreadyOff")->AddComponent<Button>();
  // Switched off before the walk-through begins, so freeing the buttons by simply turning them all
  // on would fail at the end.
  off->SetInteractable(false);
  Button* clubTab = testing::MakeObject("ClubTab")->AddComponent<Button>();
  // The button sits on the very object the screen hides once a weapon is equipped, so it is out of
  // reach then even if interactable.
  Button* equip = gears->equipGearButton->AddComponent<Button>();
  Button* next = testing::MakeObject("Next")->AddComponent<Button>();
  next->onClick.calls.push_back({});  // the scene's own navigation
  tutorial->clubButton = clubTab;
  tutorial->equipButton = equip;
  tutorial->nextButton = next;
  tutorial->clubUpgrableButton = buttons[1][1];
  for (Button* b : buttons[0]) tutorial->axeButtons.emplace_back(b);
  for (Button* b : buttons[1]) tutorial->clubButtons.emplace_back(b);
  Open();
  // The digits stand for the club tab, the guided club, Equip, Next and the fourth axe. The axe is
  // no step of the walk-through, so its digit must stay 0 until the end.
  auto tappable = [&] {  // shown and interactable
    std::string s;
    for (Button* b : {clubTab, buttons[1][1], equip, next, buttons[0][3]}) s += b->IsInteractable() && b->isActiveAndEnabled() ? "1" : "0";
    return s;
  };
  // Only the club tab can be tapped at first. Each tap below does what the current step asks and
  // moves the single 1 one place to the right.
  EXPECT_EQ(tappable(), "10000");
  strip->OnClick_ChangeWeaponContainer(static_cast<int>(Type::Club));
  EXPECT_EQ(tappable(), "01000");
  gears->OnClick_SelectGearByIndex(1);
  EXPECT_EQ(tappable(), "00100");
  gears->Onclick_SelectGear();
  EXPECT_EQ(tappable(), "00010");
  EXPECT_EQ(Prefs::GetCurrentlySelectedClub(), 1);
  // Next ends the walk-through: it records the visit in the saved data and gives the buttons back.
  next->Press();
  EXPECT_TRUE(saved->playerData.usedWeaponSelectionBefore);
  // Checks only whether the buttons are interactable, because some are not visible now: the axes
  // lie under another tab and Equip gave way to the mark.
  for (Button* b : {clubTab, buttons[1][1], equip, next, buttons[0][3]}) EXPECT_TRUE(b->IsInteractable());
  EXPECT_FALSE(off->IsInteractable()) << "a button that was off before the walk-through stays off";
  Close();
  Open();
  EXPECT_EQ(tappable().substr(0, 1), "1") << "the walk-through never returns";
}

// Equip was tapped and the game left before Next: the guided club is the
// equipped one, so the screen shows its mark where Equip was. The walk-through
// must not wait for that Equip; it goes on to Next.
TEST_F(GearSelectionTest, WalkThroughStartedAgainAfterTheGuidedClubWasEquippedGoesOnToNext) {
  saved->playerData.usedWeaponSelectionBefore = false;
  // The club is stored before opening, as if Equip had been tapped in an earlier run that did not
  // reach Next.
  Prefs::SetCurrentlySelectedClub(GearSelectionTutorial::kGuidedClub);
  Button* clubTab = testing::MakeObject("ClubTab")->AddComponent<Button>();
  Button* equip = gears->equipGearButton->AddComponent<Button>();
  Button* next = testing::MakeObject("Next")->AddComponent<Button>();
  tutorial->clubButton = clubTab;
  tutorial->equipButton = equip;
  tutorial->nextButton = next;
  tutorial->clubUpgrableButton = buttons[1][1];
  for (Button* b : buttons[1]) tutorial->clubButtons.emplace_back(b);
  Open();
  EXPECT_FALSE(next->IsInteractable());
  // This one tap passes over two steps, choosing the club and equipping it, since both are already
  // done.
  strip->OnClick_ChangeWeaponContainer(static_cast<int>(Type::Club));
  EXPECT_TRUE(Equipped()) << "the stored club is the guided one";
  // The steps passed over stay locked, so Next is the way on.
  EXPECT_FALSE(equip->IsInteractable());
  EXPECT_FALSE(buttons[1][1]->IsInteractable());
  ASSERT_TRUE(next->IsInteractable()) << "the walk-through waits for an Equip that is not shown";
  next->Press();
  EXPECT_TRUE(saved->playerData.usedWeaponSelectionBefore);
  EXPECT_TRUE(clubTab->IsInteractable());
}

TEST_F(GearSelectionTest, LeavingHalfWayThroughTheWalkThroughUnlocksTheMenu) {
  saved->playerData.usedWeaponSelectionBefore = false;
  // This button is not part of the gear screen. The lock reaches it all the same, so closing the
  // screen has to free it or the other menus would be stuck.
  Button* elsewhere = testing::MakeObject("MainMenuPlay")->AddComponent<Button>();
  Open();
  EXPECT_FALSE(elsewhere->IsInteractable());
  Close();
  EXPECT_TRUE(elsewhere->IsInteractable());
  // The saved mark is still false, because Next was never pressed, so the lock comes back.
  Open();
  EXPECT_FALSE(elsewhere->IsInteractable()) << "until finished it starts again on each opening";
}

}  // namespace
}  // namespace torvu
