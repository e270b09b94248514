/*
 * Plays PlayerUIManager against a spawned player, a HUD and stored preferences, and checks which
 * buttons show, which item is in the hand and which control set is on screen. A test picks a mode
 * and level or calls a handler, lets time pass with Seconds, then reads the widgets and the hand
 * back. Equipping a weapon locks the weapon buttons for a while, so several tests wait that out
 * before the next change. Weapon and action buttons per level come from two tables, while
 * climbing, riding and swimming are started on the motor, the horse or the water, so the controls
 * have to react to them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/mission/controls_fixture.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "packages/character/ladder.h"
#include "packages/character/water_zone.h"
#include "packages/horse/horse.h"

namespace torvu {
namespace {

using testing::ControlsFixture;
using testing::EntryOf;
using testing::Prefs;
using testing::Weapon;

constexpr int kSpear = ItemManager::Spear;  // never a start weapon: marks a hand left as it was
// Indices of the weapon buttons, for levels and modes in which none of them is hidden.
const std::vector<int> kAll{0, 1, 2, 3, 4, 5, 6};

// One story-one level: the indices of the weapon buttons it must show, in ascending order, and the
// weapon it must put in the hand.
struct WeaponCase {
  int level;
  std::vector<int> shown;
  // Empty means the level makes no change, so the hand keeps the spear it was given. Weapon::None
  // is different: it is a change that replaces the spear. Level 0 expects the first, level 7 the
  // second.
  std::optional<Weapon> start;
};

// The story-one levels, one row each, as the level designers set them.
const std::vector<WeaponCase> kWeaponCases = {
    {0, {}, std::nullopt},
    {1, {0, 2}, Weapon::Club},           {2, {0, 2}, Weapon::Club},           {3, {0, 2}, Weapon::Club},
    {4, {0, 2, 4}, Weapon::Sword},       {5, {0, 2, 4}, Weapon::Sword},       {6, {0, 2, 3, 4}, Weapon::Sword},
    {7, {}, Weapon::None},               {8, {0, 3, 4}, Weapon::Mace},        {9, {0, 2, 3, 6}, Weapon::Sword},
    {10, {0, 2, 3, 6}, Weapon::Bow},     {11, {0, 3, 4, 5}, Weapon::Mace},    {12, {0, 2, 3, 4, 5}, Weapon::Sword},
    {13, {}, Weapon::None},              {14, {0, 2, 3, 4, 5}, Weapon::Sword}, {15, {0, 1, 3, 4, 5, 6}, Weapon::Axe},
    {16, {}, Weapon::None},              {17, {}, Weapon::None},              {18, {0, 1, 4, 6}, Weapon::Axe},
    {19, {0, 1, 3, 4, 5, 6}, Weapon::Axe}, {20, kAll, std::nullopt},          {27, kAll, std::nullopt},
};

// The start weapon is delayed, so each row looks at the hand twice: at 0.4 s it must still hold
// the spear, at 0.6 s the level's own weapon. For level 10 that means spear, then bow.
TEST(PlayerControlsWeapons, EachStoryLevelOffersItsButtonsAndPutsItsWeaponInHandHalfASecondLater) {
  ControlsFixture f;
  for (const WeaponCase& c : kWeaponCases) {
    SCOPED_TRACE("story level index " + std::to_string(c.level));
    Prefs::SetCurrentLevelOfStoryOne(c.level);
    // All rows share one fixture. Hiding the buttons and handing out the spear first keeps a
    // button or weapon left by the previous level from passing for this level's result.
    f.controls->HideWeaponButton(true);
    f.player.items->EquipItem(kSpear);
    f.controls->ShowWeaponButtons();
    EXPECT_EQ(f.WeaponButtonsShown(), c.shown);
    f.Seconds(0.4);
    EXPECT_EQ(f.EntryInHand(), kSpear) << "the start weapon came early";
    f.Seconds(0.2);
    EXPECT_EQ(f.EntryInHand(), c.start ? EntryOf(*c.start) : kSpear);
    f.Seconds(1.5);  // past the lock-out
  }
}

// Here the start event does the work, not a direct call to ShowWeaponButtons, so the test also
// covers the path from the game start to the buttons and the bow.
TEST(PlayerControlsWeapons, DefendTheBaseHidesEveryWeaponButtonAndTheJoystickAndHandsTheBow) {
  ControlsFixture f(Constants::Mode::DefendTheBase, 3);
  HudMenuManager::onGameStart().Raise();
  EXPECT_TRUE(f.WeaponButtonsShown().empty());
  EXPECT_FALSE(f.Shown(f.controls->joystickButton));
  EXPECT_TRUE(f.Shown(f.controls->combatButton));
  EXPECT_TRUE(f.Shown(f.controls->combatButton2));
  EXPECT_FALSE(f.Shown(f.controls->jumpButton));
  // The bow is delayed as well: the hand is still empty (-1) right after the start and holds the
  // bow by 0.6 s.
  EXPECT_EQ(f.EntryInHand(), -1);
  f.Seconds(0.6);
  EXPECT_EQ(f.EntryInHand(), ItemManager::Bow);
  EXPECT_TRUE(f.Shown(f.controls->bowZoomButton)) << "the bow in hand brings its zoom button";
}

// Level 10 is chosen because in story one it hides three weapon buttons and hands out the bow. If
// the controls looked at the level without the mode, these modes would show both effects.
TEST(PlayerControlsWeapons, TheOtherModesLeaveTheButtonsAndTheHandAlone) {
  for (int mode : {Constants::Mode::StoryTwo, Constants::Mode::TeamBattle, Constants::Mode::ZombieRush}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    ControlsFixture f(mode, 10);
    HudMenuManager::onGameStart().Raise();
    f.Seconds(0.6);
    EXPECT_EQ(f.WeaponButtonsShown(), kAll);
    EXPECT_EQ(f.EntryInHand(), -1);
    EXPECT_TRUE(f.Shown(f.controls->jumpButton));
    EXPECT_TRUE(f.Shown(f.controls->mountButton));
  }
}

using S = PlayerUIManager::Switch;
// Keep is a third answer beside shown and hidden: the case must not touch that button, whatever
// state it is in.
constexpr S On = S::On, Off = S::Off, Keep = S::Keep;

// One mode and level with the state expected of seven action buttons. The array is matched by
// position with ActionButtons and with the names in the test, so all three must keep the same
// order.
struct ActionCase {
  int mode, level;
  std::array<S, 7> expected;  // combat, combat 2, jump, zoom, mount, dismount, joystick
};

// Level 1 of mode 1 differs from its neighbours by leaving the joystick as it was and hiding the
// second combat button. The two mode 4 rows expect the same at levels 0 and 9. Levels 6 and 19 of
// mode 1 and the rows for modes 2, 3 and 5 must touch nothing.
const std::vector<ActionCase> kActionCases = {
    {1, 0, {Off, Off, Off, Off, Off, Off, Off}},  {1, 1, {On, Off, On, Off, Off, Off, Keep}},
    {1, 2, {On, On, On, Off, Off, Off, On}},      {1, 5, {On, On, On, Off, Off, Off, On}},
    {1, 3, {On, On, On, On, Off, Off, On}},       {1, 4, {On, On, On, On, Off, Off, On}},
    {1, 16, {On, On, Off, Off, Off, Off, On}},    {4, 0, {On, On, Off, Off, Off, Off, Off}},
    {4, 9, {On, On, Off, Off, Off, Off, Off}},    {1, 6, {Keep, Keep, Keep, Keep, Keep, Keep, Keep}},
    {1, 19, {Keep, Keep, Keep, Keep, Keep, Keep, Keep}}, {2, 1, {Keep, Keep, Keep, Keep, Keep, Keep, Keep}},
    {3, 0, {Keep, Keep, Keep, Keep, Keep, Keep, Keep}},  {5, 3, {Keep, Keep, Keep, Keep, Keep, Keep, Keep}},
};

// Returns pointers to the manager's own fields, in the column order of ActionCase, so the test can
// set and read them by index. They are valid only while the manager lives.
std::array<Ref<GameObject>*, 7> ActionButtons(PlayerUIManager& ui) {
  return {&ui.combatButton, &ui.combatButton2, &ui.jumpButton, &ui.zoomButton,
          &ui.mountButton,  &ui.disMountButton, &ui.joystickButton};
}

// Every row from both starting points: a button left alone keeps whichever it had.
TEST(PlayerControlsActions, EachCaseSetsItsActionButtonsAndLeavesTheDashedOnesAlone) {
  ControlsFixture f;
  const char* names[] = {"combat", "combat 2", "jump", "zoom", "mount", "dismount", "joystick"};
  for (const ActionCase& c : kActionCases) {
    for (bool before : {true, false}) {
      SCOPED_TRACE("mode " + std::to_string(c.mode) + " level " + std::to_string(c.level) +
                   (before ? ", all shown before" : ", all hidden before"));
      Prefs::SetMode(c.mode);
      Prefs::SetCurrentLevelOfStoryOne(c.level);
      auto buttons = ActionButtons(*f.controls);
      // Puts every button in the same known state. With one starting state only, a Keep that was
      // wrongly hidden or shown could match by chance.
      for (auto* button : buttons) (*button)->SetActive(before);
      f.controls->CheckForLevelButton();
      for (std::size_t i = 0; i < buttons.size(); ++i) {
        // Keep turns into the starting state. For mode 1 level 1 the joystick must end shown when
        // it began shown and hidden when it began hidden, while On and Off ignore how the button
        // began.
        const bool expected = c.expected[i] == Keep ? before : c.expected[i] == On;
        EXPECT_EQ((*buttons[i])->activeSelf(), expected) << names[i];
      }
    }
  }
}

// Pressing the button itself, instead of calling the equip method, also checks that button 4 is
// wired to the sword. The looks at 1.25 s and 1.35 s close in on the 1.3 s lock from both sides.
TEST(PlayerControlsWeapons, TappingAWeaponButtonLocksEveryWeaponButtonForOnePointThreeSeconds) {
  ControlsFixture f;
  f.controls->weaponButtons[4]->Press();
  EXPECT_EQ(f.EntryInHand(), ItemManager::Sword);
  EXPECT_EQ(f.controls->currentlyEquipedWeapon, Weapon::Sword);
  EXPECT_TRUE(f.AllWeaponButtonsInteractable(false));
  f.Seconds(1.25);
  EXPECT_TRUE(f.AllWeaponButtonsInteractable(false));
  f.Seconds(0.1);
  EXPECT_TRUE(f.AllWeaponButtonsInteractable(true));
}

// The second change comes at 1.0 s, so the lock must last until 2.3 s. At 1.5 s the first lock
// alone would have ended, yet the buttons are still locked, and at 2.35 s they are free.
TEST(PlayerControlsWeapons, AChangeDuringTheLockOutLocksTheButtonsForOnePointThreeSecondsFromIt) {
  ControlsFixture f;
  f.controls->EquipWeapon_Axe();
  f.Seconds(1.0);
  f.controls->EquipWeapon_UnArmed();  // the start weapon or a zone can change it meanwhile
  EXPECT_EQ(f.EntryInHand(), -1);
  EXPECT_EQ(f.controls->currentlyEquipedWeapon, Weapon::None);
  f.Seconds(0.5);
  EXPECT_TRUE(f.AllWeaponButtonsInteractable(false));
  f.Seconds(0.85);
  EXPECT_TRUE(f.AllWeaponButtonsInteractable(true));
}

TEST(PlayerControlsWeapons, WithoutASpawnedPlayerAnEquipChangesNothingButTheBowStillHidesItsMarker) {
  ControlsFixture f;
  f.spawner->currentPlayer = nullptr;
  f.controls->EquipWeapon_Bow();
  EXPECT_FALSE(f.Shown(f.controls->bowIndicator));
  // An equip that reached no player must leave no trace: no lock on the buttons and no recorded
  // weapon that no hand holds.
  EXPECT_TRUE(f.AllWeaponButtonsInteractable(true));
  EXPECT_EQ(f.controls->currentlyEquipedWeapon, Weapon::None);
  EXPECT_EQ(f.EntryInHand(), -1);
}

// The controls have to ask the spawner for the current player at each equip. A player remembered
// from the first equip would receive the axe here in place of the second one.
TEST(PlayerControlsWeapons, APlayerSpawnedAgainIsTheOneEquipped) {
  ControlsFixture f;
  f.controls->EquipWeapon_Club();
  EXPECT_EQ(f.EntryInHand(), ItemManager::Club);
  testing::Player second = f.world.MakePlayer({3, 0, 0}, false);
  f.spawner->currentPlayer = second.object;
  f.Seconds(1.4);
  f.controls->EquipWeapon_Axe();
  EXPECT_EQ(second.items->entryInHand(), ItemManager::Axe) << "the first player still stands, but is not the one";
  EXPECT_EQ(f.EntryInHand(), ItemManager::Club);
  testing::Player third = f.world.MakePlayer({6, 0, 0}, false);
  Destroy(second.object);
  // Time runs while the spawner still points at the destroyed player, and only then is the third
  // one set. The controls must get through that gap and hand the mace to the third.
  f.Seconds(0.1);
  f.spawner->currentPlayer = third.object;
  f.controls->EquipWeapon_Mace();
  EXPECT_EQ(third.items->entryInHand(), ItemManager::Mace);
}

// A real climb: the package tells of it, the controls answer.
TEST(PlayerControlsClimb, AClimbPutsTheAxeAwayAndItsEndPutsItBackEachChangeLockingTheButtons) {
  ControlsFixture f;
  // Hidden beforehand, so that it can only be showing later because the ladder came into reach.
  f.controls->actionButton->SetActive(false);
  f.controls->EquipWeapon_Axe();
  f.Seconds(1.5);
  ASSERT_TRUE(f.AllWeaponButtonsInteractable(true));
  BoxCollider* zone = f.world.Box("LadderZone", {0, 1.5f, 0}, {2, 3, 2}, true);
  zone->gameObject()->AddComponent<Ladder>();
  f.Seconds(0.1);
  EXPECT_TRUE(f.Shown(f.controls->actionButton)) << "a ladder in reach offers the action button";

  ASSERT_TRUE(f.player.motor->StartClimb());
  EXPECT_EQ(f.EntryInHand(), -1);
  // The hand and the record part ways during a climb: the hand is empty, but
  // currentlyEquipedWeapon still says axe. That record is what StopClimb's answer goes by, so
  // clearing it here would lose the weapon.
  EXPECT_EQ(f.controls->currentlyEquipedWeapon, Weapon::Axe) << "the weapon to come back to is kept";
  EXPECT_TRUE(f.Shown(f.controls->climbControl));
  EXPECT_FALSE(f.Shown(f.controls->thirdPersonControl));
  EXPECT_FALSE(f.Shown(f.controls->horseControl));
  EXPECT_FALSE(f.Shown(f.controls->swimControl));
  EXPECT_TRUE(f.AllWeaponButtonsInteractable(false));
  // Waits out the lock that began with the climb. Without this the locked buttons seen after
  // StopClimb could still be due to the first change.
  f.Seconds(1.5);
  ASSERT_TRUE(f.AllWeaponButtonsInteractable(true));

  f.player.motor->StopClimb();
  EXPECT_EQ(f.EntryInHand(), ItemManager::Axe);
  EXPECT_TRUE(f.Shown(f.controls->thirdPersonControl));
  EXPECT_FALSE(f.Shown(f.controls->climbControl));
  EXPECT_TRUE(f.AllWeaponButtonsInteractable(false));
  f.Seconds(1.4);
  EXPECT_TRUE(f.AllWeaponButtonsInteractable(true));
}

// Calls the two halves of the climb handling directly, with nothing equipped. The weapon to return
// to is then None, and restoring it must give an empty hand rather than some item.
TEST(PlayerControlsClimb, AnActionEndingUnarmedLeavesTheHandEmpty) {
  ControlsFixture f;
  f.controls->WeaponBeforeAction();
  f.controls->WeaponAfterAction();
  EXPECT_EQ(f.EntryInHand(), -1);
  EXPECT_EQ(f.controls->currentlyEquipedWeapon, Weapon::None);
}

TEST(PlayerControlsRiding, MountingShowsTheRidingControlsAndGettingDownTheWalkingOnes) {
  ControlsFixture f;
  GameObject* object = GameObject::Create("Horse");
  object->transform().localPosition = {1.5f, 0, 0};
  object->AddComponent<Rigidbody>();
  auto* body = object->AddComponent<CapsuleCollider>();
  body->radius = 0.6f;
  body->height = 2.4f;
  body->center = {0, 1.1f, 0};
  auto* horse = object->AddComponent<Horse>();
  testing::Player companion = f.world.MakePlayer({3, 0, 0}, false);
  // The tag sets this rider apart from the player. Horse riders are not all the player, and the
  // controls must answer only the player's mount.
  companion.object->tag = "Companion";
  f.Seconds(0.1);
  // Starts from the walking set, so the check after the companion mounts shows that nothing was
  // switched.
  f.controls->ShowTPSControls();
  ASSERT_TRUE(horse->Mount(companion.object));
  EXPECT_TRUE(f.Shown(f.controls->thirdPersonControl)) << "another rider is not the player";
  horse->Dismount();
  ASSERT_TRUE(horse->Mount(f.player.object));
  EXPECT_TRUE(f.Shown(f.controls->horseControl));
  EXPECT_FALSE(f.Shown(f.controls->thirdPersonControl));
  horse->Dismount();
  EXPECT_TRUE(f.Shown(f.controls->thirdPersonControl));
  EXPECT_FALSE(f.Shown(f.controls->horseControl));
}

// A mounted level's warrior is seated as it is spawned, while the controls
// still sleep until play: they come up with the riding set all the same.
TEST(PlayerControlsRiding, AWarriorSpawnedInTheSaddleIsShownTheRidingControlsAtPlay) {
  // The second pass, on foot, guards against controls that show the riding set at every start.
  for (const bool mounted : {true, false}) {
    SCOPED_TRACE(mounted ? "in the saddle" : "on foot");
    ControlsFixture f;
    f.controls->gameObject()->SetActive(false);
    GameObject* object = GameObject::Create("Horse");
    object->transform().localPosition = {1, 0, 0};
    auto* horse = object->AddComponent<Horse>();
    f.controls->ShowTPSControls();  // the panel's own start
    f.Seconds(0.1);
    if (mounted) {
      // The controls are switched off at this moment and hear nothing of the mount. They must find
      // out that the player is riding once they are enabled and play starts.
      ASSERT_TRUE(horse->Mount(f.player.object));
    }
    f.controls->gameObject()->SetActive(true);
    HudMenuManager::onGameStart().Raise();
    EXPECT_EQ(f.Shown(f.controls->horseControl), mounted);
    // Exactly one of the two sets may show, so the walking set must be the opposite of the mounted
    // flag.
    EXPECT_NE(f.Shown(f.controls->thirdPersonControl), mounted);
  }
}

TEST(PlayerControlsSwim, SwimmingPutsTheWeaponAwayAndLandingTakesItAgain) {
  ControlsFixture f;
  BoxCollider* pool = f.world.Box("Pool", {20, 0, 0}, {10, 4, 10}, true);
  pool->gameObject()->AddComponent<WaterZone>();
  f.controls->EquipWeapon_Hammer();
  f.Seconds(1.5);
  // Moves the player to the middle of the pool. The pool is 10 wide around x = 20, so moving back
  // to x = 0 later leaves the water for certain.
  f.player.object->transform().SetPosition({20, 0, 0});
  f.Seconds(0.5);
  // Stops the test if the water was not noticed, since the checks below would then say nothing
  // about the controls.
  ASSERT_TRUE(f.player.motor->isSwimming());
  EXPECT_EQ(f.EntryInHand(), -1);
  EXPECT_TRUE(f.Shown(f.controls->swimControl));
  EXPECT_FALSE(f.Shown(f.controls->thirdPersonControl));
  f.player.object->transform().SetPosition({0, 0, 0});
  f.Seconds(0.5);
  EXPECT_EQ(f.EntryInHand(), ItemManager::Hammer);
  EXPECT_TRUE(f.Shown(f.controls->thirdPersonControl));
}

// Health is set to 30 so that a heal would be visible. With no kit the tap must change neither
// health nor count, and must not bring the fade image that a real heal shows.
TEST(PlayerControlsHealthKit, WithNoneLeftTheStoreOpensAndTheButtonHides) {
  ControlsFixture f;
  ASSERT_EQ(Prefs::GetHealthCountCount(), 0);
  f.player.health->SetHealth(30);
  f.controls->OnClick_UseHealthKit();
  EXPECT_TRUE(f.Shown(f.hud->healthKitStoreMenu));
  EXPECT_FALSE(f.Shown(f.controls->healthKitButton));
  EXPECT_EQ(f.kitAnimator->currentState(), "Stop");
  EXPECT_FLOAT_EQ(f.player.health->health(), 30);
  EXPECT_EQ(Prefs::GetHealthCountCount(), 0);
  EXPECT_FALSE(f.Shown(f.hud->fadeImage));
  EXPECT_EQ(f.Medkits(), 0);
}

TEST(PlayerControlsHealthKit, WithTwoLeftOneHealsFullyAndLeavesOne) {
  ControlsFixture f;
  Prefs::SetHealthCount(2);
  // The count was changed in the preferences after the fixture was built, so the label has to be
  // refreshed by hand.
  f.controls->InitHealthKitCount();
  EXPECT_EQ(f.controls->healthKitCountText->text, "2");
  // Uses TakeDamage because the health-kit button comes in answer to a blow.
  f.player.health->TakeDamage({60, {}, {}, nullptr});
  EXPECT_TRUE(f.Shown(f.controls->healthKitButton)) << "a blow brings the health-kit button";
  EXPECT_EQ(f.kitAnimator->currentState(), "Start");

  f.controls->OnClick_UseHealthKit();
  EXPECT_FLOAT_EQ(f.player.health->health(), f.player.health->maxHealth);
  EXPECT_EQ(Prefs::GetHealthCountCount(), 1);
  EXPECT_EQ(f.controls->healthKitCountText->text, "1");
  EXPECT_TRUE(f.Shown(f.controls->healthKitCountImage));
  EXPECT_FALSE(f.Shown(f.controls->requiredHealthKitImage));
  EXPECT_TRUE(f.Shown(f.hud->fadeImage));
  EXPECT_FALSE(f.Shown(f.hud->healthKitStoreMenu));
  EXPECT_FALSE(f.Shown(f.controls->healthKitButton));
  EXPECT_EQ(f.kitAnimator->currentState(), "Stop");
  EXPECT_EQ(f.Medkits(), 1);
}

// Going from 1 to 0 swaps the count image for the one that asks for more. No damage is dealt
// first, so a kit is spent on an unhurt player too.
TEST(PlayerControlsHealthKit, TheLastKitUsedShowsTheImageThatAsksForMore) {
  ControlsFixture f;
  Prefs::SetHealthCount(1);
  f.controls->OnClick_UseHealthKit();
  EXPECT_EQ(f.controls->healthKitCountText->text, "0");
  EXPECT_TRUE(f.Shown(f.controls->requiredHealthKitImage));
  EXPECT_FALSE(f.Shown(f.controls->healthKitCountImage));
}

// Kits are in stock here, so the store must stay closed as well: it opens for an empty stock, not
// for a missing player.
TEST(PlayerControlsHealthKit, NoKitIsSpentWithoutAPlayerToHeal) {
  ControlsFixture f;
  Prefs::SetHealthCount(2);
  f.spawner->currentPlayer = nullptr;
  f.controls->OnClick_UseHealthKit();
  EXPECT_EQ(Prefs::GetHealthCountCount(), 2);
  EXPECT_FALSE(f.Shown(f.hud->healthKitStoreMenu));
}

TEST(PlayerControlsHealthKit, AFallenPlayerIsNotRaisedAndKeepsTheKits) {
  ControlsFixture f;
  Prefs::SetHealthCount(2);
  // The blow of 500 is meant to exceed the player's health, and the assert after it confirms the
  // death before the kit is tried.
  f.player.health->TakeDamage({500, {}, {}, nullptr});
  ASSERT_TRUE(f.player.health->IsDead());
  f.controls->OnClick_UseHealthKit();
  EXPECT_TRUE(f.player.health->IsDead());
  EXPECT_EQ(Prefs::GetHealthCountCount(), 2);
  EXPECT_FALSE(f.Shown(f.hud->fadeImage));
  EXPECT_EQ(f.Medkits(), 0);
}

TEST(PlayerControlsStart, ControlsHideUntilPlayAndTheFirstLevelBringsTheTutorialWithoutLockOn) {
  ControlsFixture f(Constants::Mode::StoryOne, 0);
  EXPECT_FALSE(f.Shown(f.controls->touchControls));
  EXPECT_TRUE(f.Shown(f.controls->tutorialMenu));
  EXPECT_FALSE(f.Shown(f.controls->lockOnButton));
  HudMenuManager::onGameStart().Raise();
  EXPECT_TRUE(f.Shown(f.controls->touchControls));

  ControlsFixture later(Constants::Mode::StoryOne, 1);
  EXPECT_TRUE(later.Shown(later.controls->lockOnButton));
  // Switching the object off must end its subscription to the static start event, or a later start
  // would bring up the touch controls of a disabled panel.
  later.controls->gameObject()->SetActive(false);
  HudMenuManager::onGameStart().Raise();
  EXPECT_FALSE(later.Shown(later.controls->touchControls)) << "disabled controls no longer hear the start";
}

TEST(PlayerControlsBow, TheZoomButtonFollowsTheBowAndTogglesAlwaysAiming) {
  ControlsFixture f;
  f.controls->bowZoomButton->SetActive(false);
  f.controls->EquipWeapon_Bow();
  EXPECT_TRUE(f.Shown(f.controls->bowZoomButton));
  f.controls->OnClick_BowZoom();
  EXPECT_TRUE(f.player.shooter->alwaysAim);
  f.controls->OnClick_BowZoom();
  EXPECT_FALSE(f.player.shooter->alwaysAim);
  // Zooms in a third time (on, off, on), so that there is aiming to stop when the sword replaces
  // the bow.
  f.controls->OnClick_BowZoom();
  f.Seconds(1.5);
  f.controls->EquipWeapon_Sword();
  EXPECT_FALSE(f.Shown(f.controls->bowZoomButton));
  EXPECT_FALSE(f.player.shooter->alwaysAim) << "putting the bow away stops the aiming";
  f.Seconds(1.5);
  f.controls->EquipWeapon_Bow();
  // The toggle has to be reset together with the aim. If it still remembered the earlier zoom,
  // this first tap would switch aiming off instead of on.
  f.controls->OnClick_BowZoom();
  EXPECT_TRUE(f.player.shooter->alwaysAim) << "the next bow's first tap zooms";
}

TEST(PlayerControlsSets, ExactlyOneControlSetShowsAtATime) {
  ControlsFixture f;
  // Pairs each show method with the object it must bring up, as pointers to members, so one loop
  // can call and check them all.
  struct Case {
    void (PlayerUIManager::*show)();
    Ref<GameObject> PlayerUIManager::*shown;
  };
  const Case cases[] = {{&PlayerUIManager::ShowHorseControls, &PlayerUIManager::horseControl},
                        {&PlayerUIManager::ShowTPSControls, &PlayerUIManager::thirdPersonControl},
                        {&PlayerUIManager::ShowSwimControls, &PlayerUIManager::swimControl},
                        {&PlayerUIManager::ShowClimbControls, &PlayerUIManager::climbControl}};
  for (const Case& c : cases) {
    (f.controls->*c.show)();
    // After each call all four sets are compared with the one asked for, 16 checks in all. From
    // the second call on, the set shown before must have been hidden again.
    for (const Case& other : cases)
      EXPECT_EQ(f.Shown(f.controls->*other.shown), other.shown == c.shown);
  }
}

}  // namespace
}  // namespace torvu
