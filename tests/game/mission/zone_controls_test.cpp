/*
 * Checks how trigger zones and the lock-on marker change the player's controls. One zone sets
 * weapon and action buttons from the stored story level and may equip a weapon a moment later;
 * another switches auto targeting on and off; the marker follows the player's lock-on. The tests
 * hand a collider straight to the trigger handlers instead of walking a character in, then use
 * Seconds to pass the delays. The controls, the player and the world all come from
 * ControlsFixture, which each test builds anew.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/physics/capsule_collider.h"
#include "game/mission/auto_lock_trigger.h"
#include "game/mission/controls_fixture.h"
#include "game/mission/lock_on_indicator.h"
#include "game/mission/torvu_ui_control.h"

namespace torvu {
namespace {

using testing::ControlsFixture;
using testing::EntryOf;
using testing::Prefs;
using testing::Weapon;
using S = PlayerUIManager::Switch;
// Keep means that the zone leaves the button as it found it, which differs from both On and Off.
constexpr S On = S::On, Off = S::Off, Keep = S::Keep;

Collider* BodyOf(const testing::Player& player) { return player.object->GetComponent<CapsuleCollider>(); }

// What a zone should do at one story level. The weaponButtons are the indexes left showing after
// entry, and an empty equip means that the weapon in hand stays.
struct ZoneCase {
  int level;
  std::vector<int> weaponButtons;
  std::optional<Weapon> equip;
  std::array<S, 7> actions;  // combat, combat 2, jump, zoom, mount, dismount, joystick
};

// Levels 7 and 12 leave the action buttons alone, yet expect all seven weapon buttons whether
// those were shown or hidden before.
const std::vector<ZoneCase> kZoneCases = {
    {0, {}, std::nullopt, {On, Off, Off, Off, Off, Off, Keep}},
    {1, {4}, Weapon::Sword, {Off, Off, Off, Off, Off, Off, Keep}},
    {2, {4}, Weapon::Sword, {On, On, Off, Off, Off, Off, Off}},
    {3, {}, std::nullopt, {On, On, On, On, On, On, On}},
    {4, {0, 1, 2, 3, 5, 6}, std::nullopt, {On, On, On, On, Off, Off, On}},
    {5, {}, std::nullopt, {Off, Off, On, Off, Off, Off, On}},
    {19, {6}, Weapon::Bow, {On, Off, On, On, Off, Off, On}},
    {7, {0, 1, 2, 3, 4, 5, 6}, std::nullopt, {Keep, Keep, Keep, Keep, Keep, Keep, Keep}},
    {12, {0, 1, 2, 3, 4, 5, 6}, std::nullopt, {Keep, Keep, Keep, Keep, Keep, Keep, Keep}},
};

TEST(TorvuUIControlZone, ThePlayerWalkingInSetsTheLevelsWeaponAndActionButtons) {
  ControlsFixture f;
  auto* zone = ControlsFixture::Panel("ButtonZone", true)->AddComponent<TorvuUIControl>();
  // The order must match ZoneCase::actions, because the two arrays are compared index by index.
  std::array<Ref<GameObject>*, 7> actions{&f.controls->combatButton, &f.controls->combatButton2,
                                          &f.controls->jumpButton,   &f.controls->zoomButton,
                                          &f.controls->mountButton,  &f.controls->disMountButton,
                                          &f.controls->joystickButton};
  constexpr int kSpear = ItemManager::Spear;
  for (const ZoneCase& c : kZoneCases) {
    // One starting state would not be enough: a button expected On that was already shown would
    // pass even if the zone never touched it. Running from both states also tells Keep from On and
    // Off.
    for (bool before : {true, false}) {
      SCOPED_TRACE("level " + std::to_string(c.level) + (before ? ", all shown before" : ", all hidden before"));
      Prefs::SetCurrentLevelOfStoryOne(c.level);
      f.controls->HideWeaponButton(before);
      for (auto* button : actions) (*button)->SetActive(before);
      // Starting from the spear makes a switch to the sword or bow visible, and lets the rows
      // without a weapon show that nothing was equipped.
      f.player.items->EquipItem(kSpear);
      zone->OnTriggerEnter(BodyOf(f.player));
      EXPECT_EQ(f.WeaponButtonsShown(), c.weaponButtons);
      for (std::size_t i = 0; i < actions.size(); ++i)
        EXPECT_EQ((*actions[i])->activeSelf(), c.actions[i] == Keep ? before : c.actions[i] == On) << "button " << i;
      // The weapon is changed after a delay: still the spear at 0.4 seconds, the new one by 0.6.
      f.Seconds(0.4);
      EXPECT_EQ(f.EntryInHand(), kSpear);
      f.Seconds(0.2);
      EXPECT_EQ(f.EntryInHand(), c.equip ? EntryOf(*c.equip) : kSpear);
    }
  }
}

TEST(TorvuUIControlZone, AnythingButThePlayerChangesNothing) {
  ControlsFixture f(Constants::Mode::StoryOne, 3);
  auto* zone = ControlsFixture::Panel("ButtonZone", true)->AddComponent<TorvuUIControl>();
  BoxCollider* enemy = f.world.Box("Enemy", {5, 1, 0}, {1, 2, 1});
  enemy->gameObject()->tag = "Enemy";
  // At level 3 the player's entry would show this button and hide the weapon buttons, so finding
  // it hidden and all seven still there proves that the enemy was ignored.
  f.controls->combatButton->SetActive(false);
  zone->OnTriggerEnter(enemy);
  EXPECT_FALSE(f.Shown(f.controls->combatButton));
  EXPECT_EQ(f.WeaponButtonsShown().size(), 7u);
}

TEST(TorvuUIControlZone, AZoneThePlayerIsSpawnedInReachesControlsThatHaveNotWokenYet) {
  ControlsFixture f(Constants::Mode::StoryOne, 1);
  // The fixture's own controls are destroyed and given time to go, so that Instance is null. The
  // replacement stays inactive, and the zone has to reach it through the HUD's playerUI.
  Destroy(f.controls->gameObject());
  f.Seconds(0.1);
  PlayerUIManager* asleep = f.MakeControls(false);
  ASSERT_EQ(PlayerUIManager::Instance(), nullptr);
  f.hud->playerUI = asleep;
  auto* zone = ControlsFixture::Panel("ButtonZone", true)->AddComponent<TorvuUIControl>();
  zone->OnTriggerEnter(BodyOf(f.player));
  EXPECT_FALSE(asleep->combatButton->activeSelf());
  EXPECT_FALSE(asleep->weaponButtons[0]->gameObject()->activeSelf());
  EXPECT_TRUE(asleep->weaponButtons[4]->gameObject()->activeSelf());
  // The delayed equip must also work while the controls are asleep; level 1 gives the sword.
  f.Seconds(0.6);
  EXPECT_EQ(f.EntryInHand(), ItemManager::Sword);
}

struct LockZone {
  ControlsFixture f;
  AutoLockTrigger* zone = ControlsFixture::Panel("AutoLock", true)->AddComponent<AutoLockTrigger>();
  bool Auto() const { return f.player.lockOn->autoTargeting; }
};

// Leaving does not switch auto targeting off at once: it is still on at 0.4 seconds and off by
// 0.6.
TEST(AutoLockZone, OnWhileThePlayerIsInsideAndOffHalfASecondAfterLeaving) {
  LockZone z;
  z.zone->OnTriggerEnter(BodyOf(z.f.player));
  EXPECT_TRUE(z.Auto());
  z.zone->OnTriggerExit(BodyOf(z.f.player));
  z.f.Seconds(0.4);
  EXPECT_TRUE(z.Auto());
  z.f.Seconds(0.2);
  EXPECT_FALSE(z.Auto());
}

TEST(AutoLockZone, StepingBackInBeforeTheDelayKeepsItOn) {
  LockZone z;
  z.zone->OnTriggerEnter(BodyOf(z.f.player));
  z.zone->OnTriggerExit(BodyOf(z.f.player));
  z.f.Seconds(0.3);
  z.zone->OnTriggerEnter(BodyOf(z.f.player));
  // The exit was 0.3 seconds old at re-entry, so one more second runs well past its delay. Auto
  // targeting stays on only if coming back in cancels the pending switch-off.
  z.f.Seconds(1);
  EXPECT_TRUE(z.Auto());
}

TEST(AutoLockZone, AUsedZoneAndOtherCharactersDoNothing) {
  LockZone z;
  testing::Player enemy = z.f.world.MakePlayer({4, 0, 0}, false);
  enemy.object->tag = "Enemy";
  z.zone->OnTriggerEnter(BodyOf(enemy));
  EXPECT_FALSE(enemy.lockOn->autoTargeting);
  // The enemy tried the zone while it was unused, so its refusal came from who it was. Now the
  // player is refused because of isUsed alone.
  z.zone->isUsed = true;
  z.zone->OnTriggerEnter(BodyOf(z.f.player));
  EXPECT_FALSE(z.Auto());
}

// The marker and autoZone must be declared before the indicator, since MakeIndicator reads both
// while the members are being built.
struct MarkerFixture {
  ControlsFixture f;
  GameObject* marker = ControlsFixture::Panel("Marker");
  GameObject* autoZone = ControlsFixture::Panel("AutoLockZone", true);
  LockOnIndicator* indicator = MakeIndicator();
  LockOnIndicator* MakeIndicator() {
    GameObject* object = ControlsFixture::Panel("LockOnIndicator");
    auto* made = object->AddComponent<LockOnIndicator>();
    made->indicator = marker;
    made->autolockTrigger = autoZone;
    // Activated last, so that the component has both references by the time it goes live.
    object->SetActive(true);
    return made;
  }
};

TEST(LockOnMarker, ShownWhileThePlayersLockOnHoldsATargetAndHiddenWithAutoTargetingOffWhenLost) {
  MarkerFixture m;
  m.f.world.Target("Enemy", {0, 0, 4});
  m.f.player.lockOn->AutoTargetingOn();
  ASSERT_TRUE(m.f.player.lockOn->TryLockOn());
  // No time passes after TryLockOn or Release, so the marker has to react within those calls.
  EXPECT_TRUE(m.marker->activeSelf());
  m.f.player.lockOn->Release();
  EXPECT_FALSE(m.marker->activeSelf());
  EXPECT_FALSE(m.autoZone->activeSelf());
  EXPECT_FALSE(m.f.player.lockOn->autoTargeting);
}

TEST(LockOnMarker, AnEnemysLockOnDoesNotShowIt) {
  MarkerFixture m;
  testing::Player enemy = m.f.world.MakePlayer({0, 0, -6}, false);  // facing the player
  enemy.object->tag = "Enemy";
  enemy.lockOn->targetTag = "Player";
  // The enemy's lock-on must really succeed, or a hidden marker would prove nothing.
  ASSERT_TRUE(enemy.lockOn->TryLockOn());
  EXPECT_FALSE(m.marker->activeSelf());
}

TEST(LockOnMarker, HidingAfterADelayWaitsThatLongInGameTime) {
  MarkerFixture m;
  m.indicator->ShowIndicator();
  m.f.player.lockOn->AutoTargetingOn();
  m.indicator->HideIndicator(1.0f);
  // The two waits add up to 0.9 and then 1.1 seconds, on either side of the requested 1.0. Auto
  // targeting was switched on first so that its going off with the marker can be seen.
  m.f.Seconds(0.9);
  EXPECT_TRUE(m.marker->activeSelf());
  m.f.Seconds(0.2);
  EXPECT_FALSE(m.marker->activeSelf());
  EXPECT_FALSE(m.f.player.lockOn->autoTargeting);
}

}  // namespace
}  // namespace torvu
