/*
 * Checks riding on a physics field: a rider mounts a horse within reach, is carried on its seat,
 * steers it and gets off again. The horse is driven either by direct Steer calls or by the input
 * axes, and physics steps then move it. Mounting and dismounting are also followed through two
 * static events, whose handlers write lines into a vector. The later tests run the horse into a
 * wall and destroy the rider in the saddle.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "packages/horse/horse.h"
#include "tests/engine/physics/physics_fixture.h"

namespace torvu {
namespace {

// A field with a horse facing +z at the origin and a rider beside it.
class Stable : public testing::PhysicsWorld, public ::testing::Test {
 protected:
  // Direction 2 lays the capsule along z, so its 2.4 length reaches 1.2 ahead of the horse's
  // origin. Its underside is at 1.1 - 0.6 = 0.5, clear of the ground.
  Stable() {
    Box("Ground", {0, -0.5f, 0}, {200, 1, 200});
    GameObject* object = Object("Horse", {0, 0, 0});
    object->AddComponent<Rigidbody>();
    auto* body = object->AddComponent<CapsuleCollider>();
    body->direction = 2;
    body->radius = 0.6f;
    body->height = 2.4f;
    body->center = {0, 1.1f, 0};
    seat = Object("Seat", {0, 1.6f, 0});
    seat->transform().SetParent(&object->transform());
    horse = object->AddComponent<Horse>();
    horse->seat = seat;
    rider = Character("Rider", {1.5f, 0, 0})->gameObject();
    mounted = Horse::onMounted().Add([this](Horse* h, GameObject* r) { told.push_back("mounted " + Who(h, r)); });
    dismounted = Horse::onDismounted().Add([this](Horse* h, GameObject* r) { told.push_back("dismounted " + Who(h, r)); });
    Steps(1);
  }
  // The events and the input axes outlive the fixture. Handlers left behind would write into a
  // destroyed vector, and a held axis would drive the horse of the next test.
  ~Stable() override {
    Horse::onMounted().Remove(mounted);
    Horse::onDismounted().Remove(dismounted);
    Input::SetAxis("Vertical", 0);
  }
  static std::string Who(Horse* h, GameObject* r) { return h->gameObject()->name + " " + r->name; }

  GameObject* seat;
  Horse* horse;
  GameObject* rider;
  std::vector<std::string> told;
  HandlerId mounted = 0, dismounted = 0;
};

TEST_F(Stable, MountingAndDismountingCarryTheRiderAndAreTold) {
  ASSERT_TRUE(horse->Mount(rider));
  EXPECT_EQ(rider->transform().parent(), &seat->transform());
  EXPECT_FALSE(rider->GetComponent<CapsuleCollider>()->enabled());
  EXPECT_FALSE(horse->Mount(rider)) << "already riding";
  horse->Steer(1, 0);
  Steps(1);
  EXPECT_EQ(rider->transform().position(), seat->transform().position());
  horse->Dismount();
  EXPECT_EQ(rider->transform().parent(), nullptr);
  EXPECT_TRUE(rider->GetComponent<CapsuleCollider>()->enabled());
  // The rider is set down 1.3 from the horse, not put back at the 1.5 it mounted from.
  EXPECT_NEAR(Vector3::Distance(rider->transform().position(), horse->transform().position()), 1.3f, 0.01f);
  EXPECT_EQ(told, (std::vector<std::string>{"mounted Horse Rider", "dismounted Horse Rider"}));
}

TEST_F(Stable, ARiderTooFarAwayCannotMount) {
  rider->transform().localPosition = {4, 0, 0};
  EXPECT_EQ(Horse::NearestFree(*rider), nullptr);
  // Mount checks the distance itself, so a caller that skips NearestFree is still refused.
  EXPECT_FALSE(horse->Mount(rider));
  EXPECT_TRUE(told.empty());
  EXPECT_EQ(rider->transform().parent(), nullptr);
}

TEST_F(Stable, RidingCoversGroundAtTheGallopSteeredByTheAxes) {
  ASSERT_TRUE(horse->Mount(rider));
  Input::SetAxis("Vertical", 1);
  Steps(100);
  // The 100 steps make two seconds, 0.02 s each.
  EXPECT_NEAR(horse->transform().position().z, 2 * horse->rideSpeed, 0.1f);
  EXPECT_NEAR(horse->transform().position().x, 0, 1e-3f);
  // The axis stays at 1 after this, so the horse stands because it has no rider and not because
  // the input ended.
  horse->Dismount();
  Steps(50);
  EXPECT_NEAR(horse->transform().position().z, 2 * horse->rideSpeed, 0.1f) << "a horse without a rider stands";
}

class WallAhead : public Stable, public ::testing::WithParamInterface<float> {};

// The wall is 1 thick around z = 10, so its near face is at 9.5. At speed 300 one step of 0.02 s
// covers 6 units, enough to jump right over the wall if only the end position were tested.
TEST_P(WallAhead, StopsTheHorseAtAnySpeedAndItSlidesAlongAWallAtAnAngle) {
  Box("Wall", {0, 1.5f, 10}, {200, 3, 1});
  horse->rideSpeed = GetParam();
  ASSERT_TRUE(horse->Mount(rider));
  for (int i = 0; i < 150; ++i) {
    horse->Steer(1, 0);
    Steps(1);
  }
  const float nose = horse->transform().position().z + 1.2f;
  EXPECT_LE(nose, 9.5f + 0.01f);
  EXPECT_GT(nose, 9.3f);

  // Turned by 45 degrees, the horse pushes equally along the wall and into it: x has to grow while
  // z stays short of the near face.
  horse->transform().localRotation = Quaternion::Euler({0, 45, 0});
  for (int i = 0; i < 20; ++i) {
    horse->Steer(1, 0);
    Steps(1);
  }
  EXPECT_GT(horse->transform().position().x, 1) << "slides along";
  EXPECT_LE(horse->transform().position().z, 9.5f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, WallAhead, ::testing::Values(9.0f, 300.0f));

TEST_F(Stable, ARiderDestroyedWhileRidingLeavesTheHorseFree) {
  ASSERT_TRUE(horse->Mount(rider));
  Destroy(rider);
  // Nobody calls Dismount here; the horse has to notice by itself that its rider is gone.
  Steps(2);
  EXPECT_FALSE(horse->isMounted());
  GameObject* other = Character("Other", {1, 0, 0})->gameObject();
  EXPECT_TRUE(horse->Mount(other));
}

}  // namespace
}  // namespace torvu
