// What the player's character tells the game for its on-screen controls, and
// the controls it answers: the heavy strike, the bow on the strike button,
// the camera's zoom.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "packages/character/ladder.h"
#include "packages/character/player_events.h"
#include "packages/character/third_person_camera.h"
#include "packages/character/water_zone.h"
#include "tests/packages/character/character_fixture.h"

namespace torvu {
namespace {

using testing::CharacterWorld;

// Every player event, as it is told, by name, while it listens.
struct Told {
  std::vector<std::string> said;
  // Each event is kept with the id its handler was given, as the id is needed to take the handler
  // off again.
  std::vector<std::pair<Event<>*, HandlerId>> listening;
  Told() {
    const std::pair<Event<>*, const char*> events[] = {
        {&PlayerEvents::onBowTaken(), "bow"},          {&PlayerEvents::onBowPutAway(), "bow away"},
        {&PlayerEvents::onDamageTaken(), "hurt"},      {&PlayerEvents::onClimbStart(), "climb"},
        {&PlayerEvents::onClimbEnd(), "climbed"},      {&PlayerEvents::onSwimStart(), "swim"},
        {&PlayerEvents::onSwimEnd(), "swum"},          {&PlayerEvents::onActionAvailable(), "action"},
        {&PlayerEvents::onActionUnavailable(), "no action"}, {&PlayerEvents::onLockOnTargetGained(), "target"},
        {&PlayerEvents::onLockOnTargetLost(), "no target"}};
    // The handler holds a pointer to this object and its own copy of the name, because it is
    // called long after the loop is over.
    for (const auto& [event, name] : events)
      listening.emplace_back(event, event->Add([this, name = std::string(name)] { said.push_back(name); }));
  }
  // The player events outlive the test, so a handler left on them would later write to a list that
  // no longer exists.
  ~Told() {
    for (const auto& [event, id] : listening) event->Remove(id);
  }
  // Hands over what was told and leaves the list empty, so each check sees only what came since
  // the one before.
  std::vector<std::string> Take() { return std::exchange(said, {}); }
};

TEST(PlayerEventsTold, ThePlayersBowBlowsAndLockOnAreToldAndAnEnemysAreNot) {
  CharacterWorld world;
  Told told;
  auto player = world.MakePlayer({0, 0, 0}, false);
  auto enemy = world.MakePlayer({0, 0, 3}, false);
  // The enemy has all the components of a player and differs only by its tag, so the tag alone
  // must keep its bow and its wounds from being told.
  enemy.object->tag = "Enemy";
  world.Frames(2);
  enemy.items->EquipBow();
  enemy.items->PutAwayWeaponInHand();
  enemy.health->TakeDamage({10, {}, {}, nullptr});
  // This also shows that nothing is told by merely building the two characters and letting them
  // stand.
  EXPECT_TRUE(told.Take().empty());

  player.items->EquipBow();
  player.items->EquipSword();  // the bow goes back first
  player.health->TakeDamage({10, {}, {}, nullptr});
  player.health->TakeDamage({0, {}, {}, nullptr});  // no blow, nothing told
  ASSERT_TRUE(player.lockOn->TryLockOn());
  player.lockOn->Release();
  // Taking the sword adds only "bow away", and the blow of 0 adds no second "hurt".
  EXPECT_EQ(told.Take(), (std::vector<std::string>{"bow", "bow away", "hurt", "target", "no target"}));
}

TEST(PlayerEventsTold, ClimbingAndSwimmingAreToldAtTheirStartAndEnd) {
  CharacterWorld world;
  Told told;
  // The trigger spans x and z from -1 to 1, so the player already stands in it and "action" is
  // told without a step taken.
  BoxCollider* ladderZone = world.Box("LadderZone", {0, 1.5f, 0}, {2, 3, 2}, true);
  ladderZone->gameObject()->AddComponent<Ladder>();
  auto player = world.MakePlayer({0, 0, 0}, false);
  world.Frames(2);
  ASSERT_TRUE(player.motor->StartClimb());
  player.motor->StopClimb();
  EXPECT_EQ(told.Take(), (std::vector<std::string>{"action", "climb", "climbed"}));

  // The pool reaches from x = 15 to 25 with its surface at y = 2, well above the head of a player
  // 1.8 tall on the floor.
  BoxCollider* pool = world.Box("Pool", {20, 0, 0}, {10, 4, 10}, true);
  pool->gameObject()->AddComponent<WaterZone>();
  player.object->transform().SetPosition({20, 0, 0});
  world.Seconds(0.5);
  EXPECT_TRUE(player.motor->isSwimming());
  // At x = 40 the player is out of the pool but still over the floor. Jumping from ladder to pool
  // and then out gives "no action", "swim" and "swum", in that order.
  player.object->transform().SetPosition({40, 0, 0});
  world.Seconds(0.5);
  EXPECT_EQ(told.Take(), (std::vector<std::string>{"no action", "swim", "swum"}));
}

// Two things in reach: leaving one still leaves something to do.
TEST(PlayerEventsTold, NoActionIsToldOnlyWhenTheLastThingLeavesReach) {
  CharacterWorld world;
  Told told;
  // The near ladder covers x = -1 to 1 and the wide one x = -2 to 4. Both hold the player at 0,
  // only the wide one at 3, and neither at 10.
  BoxCollider* near = world.Box("NearLadder", {0, 1.5f, 0}, {2, 3, 2}, true);
  near->gameObject()->AddComponent<Ladder>();
  BoxCollider* wide = world.Box("WideLadder", {1, 1.5f, 0}, {6, 3, 2}, true);
  wide->gameObject()->AddComponent<Ladder>();
  auto player = world.MakePlayer({0, 0, 0}, false);
  world.Frames(2);
  // Coming into reach is told once for each ladder, unlike leaving, which is told once for the
  // last.
  EXPECT_EQ(told.Take(), (std::vector<std::string>{"action", "action"}));
  player.object->transform().SetPosition({3, 0, 0});
  world.Frames(3);
  EXPECT_TRUE(told.Take().empty()) << "the wide ladder is still in reach";
  player.object->transform().SetPosition({10, 0, 0});
  world.Frames(3);
  EXPECT_EQ(told.Take(), std::vector<std::string>{"no action"});
}

TEST(PlayerStrikes, TheSecondStrikeButtonHitsHarderAndRecoversLonger) {
  CharacterWorld world;
  auto player = world.MakePlayer();
  CharacterHealth* target = world.Target("Dummy", {0, 0, 1.2f});
  player.items->EquipMace();
  world.Frames(2);
  Input::SetButton("Fire2", true);
  // The button is down and up again before a frame runs, so the press itself must count, not the
  // button's state when the frame reads it.
  Input::SetButton("Fire2", false);
  world.Frames(1);
  const float blow = player.items->weaponInHand()->damage * player.melee->heavyDamageFactor;
  EXPECT_FLOAT_EQ(target->currentHealth, 100 - blow);
  // A plain strike would be over after this wait, so still recovering can only come from the heavy
  // factor.
  world.Seconds(player.items->weaponInHand()->recovery + 0.05);
  EXPECT_TRUE(player.melee->isRecovering()) << "a heavy strike takes longer than a plain one";
  // The two waits add up to recovery * heavyRecoveryFactor plus 0.05 seconds, just past the end of
  // the heavy recovery.
  world.Seconds(player.items->weaponInHand()->recovery * (player.melee->heavyRecoveryFactor - 1));
  EXPECT_FALSE(player.melee->isRecovering());
}

TEST(PlayerStrikes, WithTheBowTheStrikeButtonDrawsWhileHeldAndLoosesOnRelease) {
  CharacterWorld world;
  auto player = world.MakePlayer();
  player.items->EquipBow();
  std::vector<GameObject*> loosed;
  player.shooter->onArrowLoosed.Add([&](GameObject* arrow) { loosed.push_back(arrow); });
  world.Frames(2);
  // Holding the button only aims; the arrow must leave on the release, within one frame, and there
  // must be only one.
  Input::SetButton("Fire1", true);
  world.Frames(2);
  EXPECT_TRUE(player.shooter->isAiming());
  EXPECT_TRUE(loosed.empty());
  Input::SetButton("Fire1", false);
  world.Frames(1);
  EXPECT_EQ(loosed.size(), 1u);
}

// The distance is kept from the pivot, which moves over the right shoulder
// while zoomed (the view's centre clear of the player) and back after.
TEST(PlayerCamera, HoldingZoomBringsTheViewCloser) {
  CharacterWorld world;
  auto player = world.MakePlayer();
  auto* camera = GameObject::Create("Camera")->AddComponent<ThirdPersonCamera>();
  camera->target = player.object;
  world.Frames(2);
  // The pivot is worked out anew at each call from the player's place, the camera's yaw and its
  // present shoulder offset, so the distance stays comparable while the shoulder is still moving.
  auto away = [&] {
    const Vector3 right = Quaternion::Euler({0, camera->yaw, 0}) * Vector3::right();
    const Vector3 pivot = player.position() + Vector3::up() * camera->pivotHeight + right * camera->shoulder();
    return Vector3::Distance(camera->transform().position(), pivot);
  };
  EXPECT_NEAR(away(), camera->distance, 1e-3);
  EXPECT_EQ(camera->shoulder(), 0);
  Input::SetButton("Zoom", true);
  // The zoom distance is reached within two frames, while the shoulder is given two full seconds
  // to move over.
  world.Frames(2);
  EXPECT_NEAR(away(), camera->zoomDistance, 1e-3);
  world.Frames(120);
  EXPECT_NEAR(camera->shoulder(), camera->shoulderOffset, 1e-3);
  Input::SetButton("Zoom", false);
  world.Frames(120);
  EXPECT_NEAR(away(), camera->distance, 1e-3);
  EXPECT_NEAR(camera->shoulder(), 0, 1e-3);
}

// The camera keeps its last sweep while nothing moves; a wall set down behind
// the player, moved away or taken out is seen at once.
TEST(PlayerCamera, AWallBehindThePlayerPullsTheViewInUntilItGoes) {
  CharacterWorld world;
  auto player = world.MakePlayer();
  auto* camera = GameObject::Create("Camera")->AddComponent<ThirdPersonCamera>();
  camera->target = player.object;
  // A level view puts the camera straight behind the pivot at the same height, where the wall will
  // stand.
  camera->pitch = 0;
  world.Frames(2);
  // One pivot serves the whole test, as the player stands still and an unzoomed camera has no
  // shoulder offset.
  const Vector3 pivot = player.position() + Vector3::up() * camera->pivotHeight;
  auto away = [&] { return Vector3::Distance(camera->transform().position(), pivot); };
  ASSERT_NEAR(away(), camera->distance, 1e-3);
  const Vector3 behind = pivot - camera->transform().rotation() * Vector3::forward() * 2.5f;
  // The wall is 4 high and starts 5 above the line of sight, so it covers heights 3 to 7 over the
  // pivot and blocks nothing.
  BoxCollider* wall = world.Box("Wall", behind + Vector3{0, 5, 0}, {6, 4, 0.5f});
  world.Frames(2);
  EXPECT_NEAR(away(), camera->distance, 1e-3) << "the wall stands above the view";
  wall->transform().localPosition = behind;  // set down by code, not by a setter
  world.Frames(2);
  // The wall's centre is 2.5 behind the pivot and its near face 2.25, so a view stopped by it must
  // be closer than 2.5.
  EXPECT_LT(away(), 2.5f);
  wall->transform().localPosition = behind + Vector3{0, 5, 0};
  world.Frames(2);
  EXPECT_NEAR(away(), camera->distance, 1e-3);
  // The wall is set back in the way and seen to block again, so that the next check can only pass
  // because the disabled collider is ignored.
  wall->transform().localPosition = behind;
  world.Frames(2);
  ASSERT_LT(away(), 2.5f);
  wall->SetEnabled(false);
  world.Frames(2);
  EXPECT_NEAR(away(), camera->distance, 1e-3);
}

}  // namespace
}  // namespace torvu
