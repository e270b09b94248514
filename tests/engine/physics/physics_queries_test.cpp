/*
 * Checks rays, lines, overlaps and sweeps against a few fixed shapes whose distances can be worked
 * out by hand. Each test class places its shapes in the constructor and syncs them, so queries
 * work without a step having run. The tables then vary the layer mask, the trigger choice and the
 * length, and name the collider that should be found. Names are compared rather than pointers, so
 * a failure shows which shape was hit instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "tests/engine/physics/physics_fixture.h"

namespace torvu {
namespace {

using testing::PhysicsWorld;

constexpr int kWalls = 3;
// One bit for each layer, so layer 3 gives 8 and masks can be joined with |. The layer must stay
// below 31 to keep clear of the sign bit.
constexpr int kLayerMaskOf(int layer) { return 1 << layer; }

// Along +x from the origin: a trigger zone, a crate on the default layer and a
// wall on the walls layer; each is a unit box.
class RayWorld : public PhysicsWorld, public ::testing::Test {
 protected:
  // The near faces lie at x 1.5, 4.5 and 9.5. The wall is 1 thick but 4 high and wide, so it
  // covers y -2 to 2 where the crate covers only -0.5 to 0.5.
  RayWorld() {
    Box("Zone", {2, 0, 0}, {1, 1, 1}, 0, true);
    Box("Crate", {5, 0, 0}, {1, 1, 1});
    Box("Wall", {10, 0, 0}, {1, 4, 4}, kWalls);
    Physics::SyncTransforms();  // the sizes were set after the colliders woke
  }
};

struct RayCase {
  const char* what;
  int mask;
  QueryTriggerInteraction triggers;
  float maxDistance;
  const char* hit;  // null: nothing
  float distance;
};

class NearestHit : public RayWorld, public ::testing::WithParamInterface<RayCase> {};

TEST_P(NearestHit, IsTheClosestColliderTheMaskAndTriggerChoiceLetThrough) {
  const RayCase& c = GetParam();
  RaycastHit hit;
  // The direction has length 2 on purpose: distances must still come out in metres, 4.5 for the
  // crate and not 2.25.
  const bool found = Physics::Raycast({0, 0, 0}, {2, 0, 0}, &hit, c.maxDistance, c.mask, c.triggers);
  ASSERT_EQ(found, c.hit != nullptr);
  // With no hit expected there is nothing in the result to compare.
  if (!c.hit) return;
  EXPECT_EQ(hit.gameObject()->name, c.hit);
  EXPECT_NEAR(hit.distance, c.distance, 1e-3);
  // The ray starts at the origin and runs along x, so the hit point's x equals the distance.
  EXPECT_NEAR(hit.point.x, c.distance, 1e-3);
  EXPECT_NEAR(hit.normal.x, -1, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NearestHit,
    ::testing::Values(RayCase{"solid first", Physics::AllLayers, QueryTriggerInteraction::Ignore, Physics::Infinity, "Crate", 4.5f},
                      RayCase{"trigger counts", Physics::AllLayers, QueryTriggerInteraction::Collide, Physics::Infinity, "Zone", 1.5f},
                      RayCase{"walls only", kLayerMaskOf(kWalls), QueryTriggerInteraction::Collide, Physics::Infinity, "Wall", 9.5f},
                      RayCase{"empty layer", kLayerMaskOf(7), QueryTriggerInteraction::Collide, Physics::Infinity, nullptr, 0},
                      RayCase{"too short", Physics::AllLayers, QueryTriggerInteraction::Ignore, 4.4f, nullptr, 0},
                      RayCase{"just long enough", Physics::AllLayers, QueryTriggerInteraction::Ignore, 4.6f, "Crate", 4.5f}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so the spaces are replaced.
      std::string name = info.param.what;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

TEST_F(RayWorld, GlobalTriggerSettingDecidesForQueriesThatLeaveItToIt) {
  RaycastHit hit;
  // No trigger choice is passed, so the global setting applies. While it is on, the zone at 1.5 is
  // nearest; once it is off, the ray goes on to the crate at 4.5.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, &hit));
  EXPECT_EQ(hit.gameObject()->name, "Zone");
  Physics::queriesHitTriggers = false;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, &hit));
  Physics::queriesHitTriggers = true;
  EXPECT_EQ(hit.gameObject()->name, "Crate");
}

TEST_F(RayWorld, RaycastAllListsEveryColliderOnceNearestFirst) {
  std::vector<std::string> names;
  // The ray crosses two faces of each box, yet each collider may appear only once. The zone is a
  // trigger and is listed because the global setting lets triggers count.
  for (const RaycastHit& hit : Physics::RaycastAll({0, 0, 0}, {1, 0, 0})) names.push_back(hit.gameObject()->name);
  EXPECT_EQ(names, (std::vector<std::string>{"Zone", "Crate", "Wall"}));
  EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, {-1, 0, 0}).empty());
}

TEST_F(RayWorld, ObjectsMovedSinceTheLastStepAreFoundWhereTheyNowAre) {
  GameObject* crate = engine.world().FindByPath("Crate");
  // The crate now covers y 2.5 to 3.5. The wall ends at y 2, so a ray at y 3 can meet the crate
  // alone, and only if the sync has carried the move over without a step.
  crate->transform().localPosition = {5, 3, 0};
  Physics::SyncTransforms();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 3, 0}, {1, 0, 0}, &hit, Physics::Infinity, Physics::AllLayers,
                               QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.gameObject(), crate);
}

TEST_F(RayWorld, DegenerateRaysFindNothing) {
  // A zero direction, a negative length and a line whose ends are the same point must each give
  // false. The first two also show that the hit result may be left out or null.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, nullptr, -1));
  EXPECT_FALSE(Physics::Linecast({3, 0, 0}, {3, 0, 0}));
}

struct LineCase {
  const char* what;
  Vector3 end;
  int mask;
  const char* blocker;
};

class LineOfSight : public PhysicsWorld, public ::testing::TestWithParam<LineCase> {
 protected:
  LineOfSight() {
    // The wall covers x -3 to 3 and y 0 to 2 at z 5. The guard stands behind it on layer 8, with
    // its near side at z 11.5.
    Box("Wall", {0, 1, 5}, {6, 2, 0.2f}, kWalls);
    Ball("Guard", {0, 1, 12}, 0.5f, 8);
    Physics::SyncTransforms();
  }
};

TEST_P(LineOfSight, IsBlockedOnlyByWhatLiesBetweenOnTheMask) {
  const LineCase& c = GetParam();
  RaycastHit hit;
  const bool blocked = Physics::Linecast({0, 1, 0}, c.end, &hit, c.mask);
  ASSERT_EQ(blocked, c.blocker != nullptr);
  if (c.blocker) {
    EXPECT_EQ(hit.gameObject()->name, c.blocker);
  }
}

// All lines start at (0, 1, 0). The one to (0, 6, 12) is at height 3.1 when it reaches z 5, above
// the wall's top at 2. The one to (12, 1, 12) is at x 5 there, past the wall's end at 3. With the
// wall off the mask, the line to z 12 runs on into the guard.
INSTANTIATE_TEST_SUITE_P(Cases, LineOfSight,
                         ::testing::Values(LineCase{"short of the wall", {0, 1, 4}, Physics::AllLayers, nullptr},
                                           LineCase{"through the wall", {0, 1, 12}, Physics::AllLayers, "Wall"},
                                           LineCase{"over the wall", {0, 6, 12}, Physics::AllLayers, nullptr},
                                           LineCase{"wall not on the mask", {0, 1, 12}, kLayerMaskOf(8), "Guard"},
                                           LineCase{"beside the wall", {12, 1, 12}, Physics::AllLayers, nullptr}));

struct OverlapCase {
  int mask;
  QueryTriggerInteraction triggers;
  std::vector<std::string> found;
};

class SphereOverlap : public PhysicsWorld, public ::testing::TestWithParam<OverlapCase> {
 protected:
  SphereOverlap() {
    // The test's sphere has radius 5.4. The far enemy's near side is at 5.5 and misses it by 0.1,
    // while the alarm's underside is at y 2 and well within it.
    Ball("EnemyNear", {3, 0, 0}, 0.5f, 9);
    Ball("EnemyFar", {6, 0, 0}, 0.5f, 9);  // just out of reach
    Ball("Friend", {0, 0, 2}, 0.5f, 10);
    Box("Crate", {-2, 0, 0}, {1, 1, 1});
    Box("Alarm", {0, 3, 0}, {2, 2, 2}, 9, true);
    Physics::SyncTransforms();
  }
};

TEST_P(SphereOverlap, FindsTheCollidersInReachOnTheMask) {
  const OverlapCase& c = GetParam();
  std::vector<std::string> names;
  for (Collider* collider : Physics::OverlapSphere({0, 0, 0}, 5.4f, c.mask, c.triggers))
    names.push_back(collider->gameObject()->name);
  // The order is compared too. It follows the order in which the shapes were placed and not their
  // distance: EnemyNear comes first at 2.5, ahead of Friend at 1.5.
  EXPECT_EQ(names, c.found);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SphereOverlap,
    ::testing::Values(OverlapCase{Physics::AllLayers, QueryTriggerInteraction::Ignore, {"EnemyNear", "Friend", "Crate"}},
                      OverlapCase{kLayerMaskOf(9), QueryTriggerInteraction::Ignore, {"EnemyNear"}},
                      OverlapCase{kLayerMaskOf(9), QueryTriggerInteraction::Collide, {"EnemyNear", "Alarm"}},
                      OverlapCase{kLayerMaskOf(9) | kLayerMaskOf(10), QueryTriggerInteraction::Ignore, {"EnemyNear", "Friend"}},
                      OverlapCase{kLayerMaskOf(4), QueryTriggerInteraction::Collide, {}}));

TEST_F(RayWorld, SweptShapesStopAtTheFirstSurfaceTheirSideReaches) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {1, 0, 0}, &hit, Physics::Infinity, Physics::AllLayers,
                                  QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.gameObject()->name, "Crate");
  // The distance is how far the centre travels: the crate's face at 4.5 less the radius of 0.5.
  EXPECT_NEAR(hit.distance, 4.0f, 1e-2);
  EXPECT_NEAR(hit.normal.x, -1, 1e-2);
  // A capsule lying along the ray reaches the crate with its far end.
  ASSERT_TRUE(Physics::CapsuleCast({-1, 0, 0}, {1, 0, 0}, 0.5f, {1, 0, 0}, &hit, Physics::Infinity,
                                   Physics::AllLayers, QueryTriggerInteraction::Ignore));
  // The front sphere is centred at x 1, so its tip starts at 1.5 and has 3 to go to the face at
  // 4.5.
  EXPECT_NEAR(hit.distance, 3.0f, 1e-2);
  // One passing above the crate meets the taller wall.
  ASSERT_TRUE(Physics::CapsuleCast({0, 1.2f, 0}, {0, 1.7f, 0}, 0.2f, {1, 0, 0}, &hit, Physics::Infinity,
                                   Physics::AllLayers, QueryTriggerInteraction::Ignore));
  // The capsule covers y 1.0 to 1.9, above the crate's top at 0.5 and below the wall's at 2.
  EXPECT_EQ(hit.gameObject()->name, "Wall");
}

TEST_F(RayWorld, ASweepIgnoresWhatItStartsInside) {
  RaycastHit hit;
  // A sphere of 0.3 at the crate's centre lies wholly inside it. The sweep must pass over the
  // crate instead of reporting it at distance 0, and go on to the wall.
  ASSERT_TRUE(Physics::SphereCast({5, 0, 0}, 0.3f, {1, 0, 0}, &hit, Physics::Infinity, Physics::AllLayers,
                                  QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.gameObject()->name, "Wall");
}

}  // namespace
}  // namespace torvu
