/*
 * Drives a waypoint mover along a small path by stepping a real engine in fixed 0.02 s ticks, then
 * checks travel time, final position and end notifications. The fixture builds the scene, and each
 * test calls Follow before stepping. Expected times come from path length over speed: 10 m at 2
 * m/s is 5 s.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "packages/waypoints/waypoint_mover.h"
#include "packages/waypoints/waypoint_path.h"

namespace torvu {
namespace {

// An L of 10 m (6 along x, then 4 along z) and a walker at its start.
class Route : public ::testing::Test {
 protected:
  Route() {
    path = GameObject::Create("Path")->AddComponent<WaypointPath>();
    for (Vector3 at : {Vector3{0, 0, 0}, Vector3{6, 0, 0}, Vector3{6, 0, 4}}) {
      GameObject* point = GameObject::Create("Point");
      point->transform().localPosition = at;
      point->transform().SetParent(&path->transform());
    }
    mover = GameObject::Create("Walker")->AddComponent<WaypointMover>();
    mover->speed = 2;
    mover->onPathEnd.AddListener([this] { ++ends; });
  }
  // Fixed steps until the end is told, at most `limit` seconds; the seconds taken.
  float SecondsToTheEnd(float limit = 30) {
    // Counting whole steps avoids the drift of summing 0.02f. If the end was already told, this
    // returns 0 without stepping, since ends is not reset between calls.
    int steps = 0;
    while (ends == 0 && steps * 0.02f < limit) {
      engine.Step(0.02);
      ++steps;
    }
    return static_cast<float>(steps) * 0.02f;
  }

  // Declared first, so it is constructed before the constructor body creates any objects.
  Engine engine;
  WaypointPath* path;
  WaypointMover* mover;
  int ends = 0;
};

TEST_F(Route, AMoverWalksThePathAtItsSpeedAndIsToldOnceAtTheEnd) {
  mover->Follow(path);
  EXPECT_NEAR(SecondsToTheEnd(), 5, 0.05);
  EXPECT_EQ(mover->transform().position(), (Vector3{6, 0, 4}));
  EXPECT_FALSE(mover->isMoving());
  // One more second of steps would expose a repeated end call.
  for (int i = 0; i < 50; ++i) engine.Step(0.02);
  EXPECT_EQ(ends, 1);
  EXPECT_NEAR(mover->transform().forward().z, 1, 1e-3) << "faces the way it last went";
}

TEST_F(Route, ACrawlerIsSlowerAndLower) {
  mover->Follow(path);
  mover->Crawl();
  EXPECT_EQ(mover->transform().localScale.y, 0.5f);
  // Crawling scales speed by 0.35, so 10 m at 0.7 m/s takes about 14.3 s, inside the 30 s limit.
  EXPECT_NEAR(SecondsToTheEnd(), 5 / 0.35f, 0.05);
  mover->StandUp();
  EXPECT_EQ(mover->transform().localScale.y, 1);
}

TEST_F(Route, AStoppedMoverHoldsItsPlaceAndGoesOnWhenStarted) {
  mover->Follow(path);
  for (int i = 0; i < 50; ++i) engine.Step(0.02);
  mover->StopMoving();
  const Vector3 held = mover->transform().position();
  for (int i = 0; i < 50; ++i) engine.Step(0.02);
  EXPECT_EQ(mover->transform().position(), held);
  mover->StartMoving();
  // The first second covered 2 m, leaving 8 m, or 4 s.
  EXPECT_NEAR(SecondsToTheEnd(), 4, 0.05);
}

TEST_F(Route, ALoopingPathHasNoEndAndAPathOfPointsIsInItsObjectsSpace) {
  path->loop = true;
  mover->Follow(path);
  // Reaching the limit means no end was told, though an open path would have finished after 5 s.
  EXPECT_EQ(SecondsToTheEnd(12), 12);
  EXPECT_EQ(ends, 0);

  auto* listed = GameObject::Create("Listed")->AddComponent<WaypointPath>();
  listed->transform().localPosition = {10, 0, 0};
  // These points are listed directly instead of being child objects; the object's offset of 10
  // along x moves the last one to (10, 0, 3).
  listed->points = {{0, 0, 0}, {0, 0, 3}};
  mover->Follow(listed);
  SecondsToTheEnd();
  EXPECT_EQ(mover->transform().position(), (Vector3{10, 0, 3}));
}

}  // namespace
}  // namespace torvu
