/*
 * Checks riding with the character package's own player, from the key press to the walk
 * afterwards. The E key goes through the input to the player, who mounts the horse if it is near
 * enough and gets off with the same key. While the player rides, the motor is disabled and the
 * vertical axis moves the horse; after the dismount the same axis moves the player again. Each
 * test builds its own world, with the player's starting place as the argument.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/sphere_collider.h"
#include "packages/horse/horse.h"
#include "tests/packages/character/character_fixture.h"

namespace torvu {
namespace {

// The player of the character package beside a horse facing +z at the origin,
// with the trigger that tells the player's motor the horse is in reach.
class RidingPlayer : public testing::CharacterWorld {
 public:
  // The trigger sphere reaches 2.5 from the horse, further than its solid capsule. The two frames
  // at the end let the physics and the motor take notice of it before a test presses the key.
  explicit RidingPlayer(Vector3 feet) {
    GameObject* object = GameObject::Create("Horse");
    object->AddComponent<Rigidbody>();
    auto* body = object->AddComponent<CapsuleCollider>();
    body->direction = 2;
    body->radius = 0.55f;
    body->height = 2.4f;
    body->center = {0, 1.15f, 0};
    auto* reach = object->AddComponent<SphereCollider>();
    reach->isTrigger = true;
    reach->radius = 2.5f;
    reach->center = {0, 1, 0};
    horse = object->AddComponent<Horse>();
    player = MakePlayer(feet);
    mounted = Horse::onMounted().Add([this](Horse*, GameObject* r) { told.push_back("mounted " + r->name); });
    dismounted = Horse::onDismounted().Add([this](Horse*, GameObject* r) { told.push_back("dismounted " + r->name); });
    Frames(2);
  }
  // Both the events and the axis are static, so what this world put there must be taken out before
  // the next one is built.
  ~RidingPlayer() {
    Horse::onMounted().Remove(mounted);
    Horse::onDismounted().Remove(dismounted);
    Input::SetAxis("Vertical", 0);
  }
  // The tap is queued before the frames run, so the player has dealt with it when this returns.
  void PressUse() {
    Input::TapKey(KeyCode::E);
    Frames(2);
  }

  Horse* horse;
  testing::Player player;
  std::vector<std::string> told;
  HandlerId mounted = 0, dismounted = 0;
};

struct ReachCase {
  const char* name;
  float distance;
  bool mounts;
};

class UseButtonReach : public ::testing::TestWithParam<ReachCase> {};

TEST_P(UseButtonReach, MountsOnlyAHorseWithinItsMountDistance) {
  RidingPlayer world({GetParam().distance, 0, 0});
  world.PressUse();
  EXPECT_EQ(world.horse->isMounted(), GetParam().mounts);
  // The motor is on exactly when the player is not mounted; with both active, one axis would move
  // horse and player at once.
  EXPECT_EQ(world.player.motor->enabled(), !GetParam().mounts);
  EXPECT_EQ(world.told, GetParam().mounts ? std::vector<std::string>{"mounted Player"} : std::vector<std::string>{});
}

// The names become part of the test names, where GoogleTest accepts letters, digits and
// underscores, hence at_arms_length.
INSTANTIATE_TEST_SUITE_P(Distances, UseButtonReach,
                         ::testing::Values(ReachCase{"beside", 1.2f, true}, ReachCase{"at_arms_length", 2.2f, true},
                                           ReachCase{"too_far", 3.5f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RidingWithTheUseButton, TheHorseReadsTheAxesWhileTheMotorIsOffAndGivesThemBackOnDismount) {
  RidingPlayer world({1.2f, 0, 0});
  world.PressUse();
  ASSERT_TRUE(world.horse->isMounted());
  Input::SetAxis("Vertical", 1);
  world.Seconds(1);
  Input::SetAxis("Vertical", 0);
  EXPECT_NEAR(world.horse->transform().position().z, world.horse->rideSpeed, 0.3f);
  // No seat is set on this horse, so the player is expected at the horse's own position.
  EXPECT_NEAR(Vector3::Distance(world.player.position(), world.horse->transform().position()), 0, 1e-3f)
      << "carried on the horse, not walked off it";

  world.PressUse();
  EXPECT_FALSE(world.horse->isMounted());
  EXPECT_TRUE(world.player.motor->enabled());
  EXPECT_EQ(world.told, (std::vector<std::string>{"mounted Player", "dismounted Player"}));
  // Both places are noted after the dismount, so the second walk is measured on its own, without
  // the ground covered while riding.
  const float horseAt = world.horse->transform().position().z, playerAt = world.player.position().z;
  Input::SetAxis("Vertical", 1);
  world.Seconds(1);
  EXPECT_NEAR(world.player.position().z - playerAt, world.player.motor->walkSpeed, 0.3f) << "walks again";
  EXPECT_FLOAT_EQ(world.horse->transform().position().z, horseAt);
}

}  // namespace
}  // namespace torvu
