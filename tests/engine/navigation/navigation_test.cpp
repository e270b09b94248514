/*
 * Checks path finding and agent movement on navigation meshes built from box colliders. A test
 * places its boxes, builds the mesh, then asks for paths or gives agents destinations and runs the
 * world forward in steps. Agents move only as the world steps, so positions are read after a
 * number of steps and compared within a tolerance. The cases run from single paths and levels
 * without ground to one agent's behaviour and crowds of twelve and a thousand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "tests/engine/physics/physics_fixture.h"
#include "tests/engine/scene/scene_test_support.h"

namespace torvu {
namespace {

using testing::LoggedErrors;

// Apart on the ground, whatever the mesh's height above it.
float Across(Vector3 a, Vector3 b) {
  // The points are passed by value, so flattening them here does not touch the caller's.
  a.y = b.y = 0;
  return Vector3::Distance(a, b);
}

// Gives 0 for a path with fewer than two corners, since the loop starts at the second one.
float PathLength(const NavMeshPath& path) {
  float length = 0;
  for (std::size_t i = 1; i < path.corners.size(); ++i) length += Vector3::Distance(path.corners[i - 1], path.corners[i]);
  return length;
}

// A 40 m square of ground with a wall across the middle, open at both ends.
class WalledField : public testing::PhysicsWorld, public ::testing::Test {
 protected:
  // The ground's top lies at y = 0 and spans x from -20 to 20. The wall covers -15 to 15, which
  // leaves a gap of 5 m at each end.
  WalledField() {
    Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
    Box("Wall", {0, 1.5f, 0}, {30, 3, 1});
    Physics::SyncTransforms();
  }
  NavMeshAgent* Agent(const std::string& name, Vector3 at) {
    auto* agent = Object(name, at)->AddComponent<NavMeshAgent>();
    // The crowd test's limit on how close two agents may come is based on this radius.
    agent->radius = 0.4f;
    return agent;
  }
};

TEST_F(WalledField, APathGoesAroundTheWallWithEveryLegInTheOpen) {
  ASSERT_TRUE(NavMesh::Build());
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  // Two corners would be a straight line, which the wall rules out.
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_NEAR(path.corners.front().z, -5, 0.3f);
  EXPECT_NEAR(path.corners.back().z, 5, 0.3f);
  // Out to x = 15 and back is 2 * sqrt(15² + 5²), about 31.6 m, even before the agent's clearance
  // is added.
  EXPECT_GT(PathLength(path), 30);  // out to an end of the wall and back
  for (std::size_t i = 1; i < path.corners.size(); ++i) {
    // Raises the line off the ground so that it cannot hit it, yet keeps it well below the top of
    // the 3 m wall.
    const Vector3 lift{0, 0.5f, 0};
    EXPECT_FALSE(Physics::Linecast(path.corners[i - 1] + lift, path.corners[i] + lift)) << "leg " << i;
  }
}

TEST_F(WalledField, APointWalledInGivesAPartialPathToTheNearestReachablePlace) {
  // The four boxes overlap at the corners, so the pen is closed and the target in its middle
  // cannot be reached from outside.
  Box("PenNorth", {10, 1.5f, 8}, {6, 3, 0.5f});
  Box("PenSouth", {10, 1.5f, 12}, {6, 3, 0.5f});
  Box("PenEast", {13, 1.5f, 10}, {0.5f, 3, 4.5f});
  Box("PenWest", {7, 1.5f, 10}, {0.5f, 3, 4.5f});
  ASSERT_TRUE(NavMesh::Build());
  NavMeshPath path;
  // A partial path still returns true, so a caller who needs to arrive must look at the status as
  // well. The pen's outer faces are at least 2.25 m from the target, hence the 2 below.
  ASSERT_TRUE(NavMesh::CalculatePath({-10, 0, 10}, {10, 0, 10}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
  EXPECT_GT(Vector3::Distance(path.corners.back(), {10, 0, 10}), 2);
}

struct NoGround {
  const char* what;
  bool withPole;
  const char* reason;
};

class NoWalkableGround : public ::testing::TestWithParam<NoGround> {};

// Covers a world without colliders, and one whose only collider has a top of 0.2 m, too small to
// stand on. Either way the build fails with one error that names the reason, and what depends on
// the mesh gives up quietly: the agent refuses its destination and stays where it is, and the path
// is marked invalid.
TEST_P(NoWalkableGround, IsReportedAndAgentsIdle) {
  testing::PhysicsWorld world;
  LoggedErrors errors;
  if (GetParam().withPole) world.Box("Pole", {0, 2, 0}, {0.2f, 4, 0.2f});
  Physics::SyncTransforms();
  EXPECT_FALSE(NavMesh::Build());
  EXPECT_EQ(errors.Matching({"navigation", GetParam().reason}).size(), 1u) << testing::JoinLines(errors.lines());
  auto* agent = world.Object("Walker", {0, 0, 0})->AddComponent<NavMeshAgent>();
  EXPECT_FALSE(agent->SetDestination({5, 0, 5}));
  world.Steps(10);
  EXPECT_EQ(agent->transform().position(), (Vector3{0, 0, 0}));
  NavMeshPath path;
  EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {5, 0, 5}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
}

INSTANTIATE_TEST_SUITE_P(Levels, NoWalkableGround,
                         ::testing::Values(NoGround{"empty", false, "no solid static colliders"},
                                           NoGround{"a pole", true, "no ground"}));

// x = 100 is far beyond the ground's edge at 20. The refused destination and the ten steps must
// not add further errors to the first, and a Warp onto the ground puts the agent back to use.
TEST_F(WalledField, AnAgentOffTheMeshIsReportedOnceAndStaysPut) {
  ASSERT_TRUE(NavMesh::Build());
  LoggedErrors errors;
  NavMeshAgent* lost = Agent("Lost", {100, 0, 0});
  EXPECT_FALSE(lost->isOnNavMesh());
  EXPECT_FALSE(lost->SetDestination({0, 0, -5}));
  Steps(10);
  EXPECT_EQ(lost->transform().position(), (Vector3{100, 0, 0}));
  EXPECT_EQ(errors.Matching({"Lost", "off the navigation mesh"}).size(), 1u) << testing::JoinLines(errors.lines());
  ASSERT_TRUE(lost->Warp({5, 0, -5}));
  EXPECT_TRUE(lost->SetDestination({5, 0, 5}));
}

TEST_F(WalledField, AnAgentWalksAroundTheWallAndStopsAtItsStoppingDistance) {
  ASSERT_TRUE(NavMesh::Build());
  NavMeshAgent* walker = Agent("Walker", {0, 0, -5});
  // The agent should come to rest about 1 m short of its goal, so the check below allows 1.3. A z
  // above 3 shows that it did get past the wall.
  walker->stoppingDistance = 1;
  ASSERT_TRUE(walker->SetDestination({0, 0, 5}));
  Steps(1);
  EXPECT_GT(walker->remainingDistance(), 30);
  Steps(25 * 50);
  const Vector3 at = walker->transform().position();
  EXPECT_GT(at.z, 3);
  EXPECT_LE(Vector3::Distance(at, {0, 0, 5}), 1.3f);
  EXPECT_LE(walker->velocity().magnitude(), 0.2f);
}

TEST_F(WalledField, AStoppedAgentHoldsItsPlaceAndGoesOnWhenLetGo) {
  ASSERT_TRUE(NavMesh::Build());
  NavMeshAgent* walker = Agent("Walker", {-5, 0, -5});
  ASSERT_TRUE(walker->SetDestination({5, 0, -5}));
  Steps(50);
  walker->isStopped = true;
  Steps(50);  // time to brake
  // Taken after the braking steps, so that the slide to a halt does not count as movement.
  const Vector3 held = walker->transform().position();
  Steps(50);
  EXPECT_LT(Vector3::Distance(walker->transform().position(), held), 0.01f);
  // No new destination is given: the old one must have outlived the stop.
  walker->isStopped = false;
  Steps(250);
  EXPECT_LT(Vector3::Distance(walker->transform().position(), {5, 0, -5}), 0.3f);
}

// Agents that all stand still bring the crowd to rest; it wakes for anything
// asked of it: a walk, a teleport, a new agent or a change of speed.
TEST_F(WalledField, ACrowdAtRestWakesForAWalkATeleportANewcomerAndAChangedSetting) {
  ASSERT_TRUE(NavMesh::Build());
  NavMeshAgent* walker = Agent("Walker", {-5, 0, -5});
  NavMeshAgent* sentry = Agent("Sentry", {5, 0, -5});
  Steps(100);
  const Vector3 stood = sentry->transform().position();
  Steps(100);
  // Compared exactly: an agent at rest may not drift even by a rounding error.
  EXPECT_EQ(sentry->transform().position(), stood);

  ASSERT_TRUE(walker->SetDestination({-5, 0, -12}));
  // Changed after the destination was set, so the new speed has to reach a crowd that is already
  // being woken.
  walker->speed = 6;
  Steps(300);
  EXPECT_LT(Across(walker->transform().position(), {-5, 0, -12}), 0.3f);

  Steps(100);  // at rest again
  ASSERT_TRUE(sentry->Warp({8, 0, -8}));
  Steps(2);
  EXPECT_LT(Across(sentry->transform().position(), {8, 0, -8}), 0.05f);
  NavMeshAgent* newcomer = Agent("Newcomer", {8.2f, 0, -8});  // on top of the sentry: they part
  Steps(100);
  // They start 0.2 m apart, so a gap above 0.5 m can only come from the crowd pushing them away
  // from each other.
  EXPECT_GT(Across(newcomer->transform().position(), sentry->transform().position()), 0.5f);
}

// Two files of agents cross through each other around the wall's ends.
TEST_F(WalledField, ACrowdReachesItsGoalsWithoutWalkingIntoEachOther) {
  ASSERT_TRUE(NavMesh::Build());
  struct Walker {
    NavMeshAgent* agent;
    Vector3 goal;
  };
  std::vector<Walker> walkers;
  for (int i = 0; i < 12; ++i) {
    const float x = -11 + 2.0f * i;
    // Neighbours start on opposite sides of the wall, and each goal is the start mirrored through
    // the centre. Agent 0 goes from (-11, 6) to (11, -6), which is where agent 11 starts, so the
    // whole group has to swap places.
    const float z = i % 2 ? -6.0f : 6.0f;
    NavMeshAgent* agent = Agent("Agent" + std::to_string(i), {x, 0, z});
    walkers.push_back({agent, {-x, 0, -z}});
    ASSERT_TRUE(agent->SetDestination(walkers.back().goal));
  }
  float closest = 1e9f;
  for (int step = 0; step < 40 * 50; ++step) {
    // One step at a time, so that a brief overlap in the middle of the walk is caught and not just
    // the final positions.
    Steps(1);
    for (std::size_t a = 0; a < walkers.size(); ++a)
      for (std::size_t b = a + 1; b < walkers.size(); ++b)
        closest = std::min(closest, Vector3::Distance(walkers[a].agent->transform().position(),
                                                      walkers[b].agent->transform().position()));
  }
  // Two radii make 0.8, so the limit lets agents press 0.2 into each other in a crush.
  EXPECT_GE(closest, 0.6f) << "two agents of radius 0.4 overlapped";
  for (const Walker& w : walkers)
    EXPECT_LT(Vector3::Distance(w.agent->transform().position(), w.goal), 0.5f) << w.agent->gameObject()->name;
}

// A thousand agents on a wide field, all running for its middle: each gets a
// place in the crowd, whether it was there before the mesh was built or
// came after, and none is left standing.
class LargeCrowd : public testing::PhysicsWorld, public ::testing::TestWithParam<bool> {};

// The parameter says whether the agents are there before the mesh. In that case Build has to take
// in agents that already exist; otherwise each one joins as it is added.
TEST_P(LargeCrowd, EveryOneOfAThousandAgentsGetsAPlaceAndChases) {
  const bool agentsBeforeTheMesh = GetParam();
  LoggedErrors errors;
  Box("Ground", {0, -0.5f, 0}, {140, 1, 140});
  Physics::SyncTransforms();
  if (!agentsBeforeTheMesh) {
    ASSERT_TRUE(NavMesh::Build());
  }
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 1000; ++i) {
    // Rows of 40, 2.5 m apart. Agent 999 has column 39 and row 24, which puts it at x = 37.5 and z
    // = 70, level with the ground's edge.
    const Vector3 at{-60.0f + 2.5f * static_cast<float>(i % 40), 0, 10.0f + 2.5f * static_cast<float>(i / 40)};
    auto* agent = Object("Agent" + std::to_string(i), at)->AddComponent<NavMeshAgent>();
    agent->radius = 0.4f;
    agents.push_back(agent);
  }
  if (agentsBeforeTheMesh) {
    ASSERT_TRUE(NavMesh::Build());
  }
  for (NavMeshAgent* agent : agents) {
    EXPECT_TRUE(agent->isOnNavMesh()) << agent->gameObject()->name;
    EXPECT_TRUE(agent->SetDestination({0, 0, -40})) << agent->gameObject()->name;
  }
  std::vector<Vector3> starts;
  // Taken after the destinations are set but before any step, so the distance covers only the 25
  // steps that follow.
  for (NavMeshAgent* agent : agents) starts.push_back(agent->transform().position());
  Steps(25);
  for (std::size_t i = 0; i < agents.size(); ++i)
    EXPECT_GT(Vector3::Distance(agents[i]->transform().position(), starts[i]), 0.5f) << agents[i]->gameObject()->name;
  // An agent that was refused a place and reported it would show here, even if it had moved.
  EXPECT_TRUE(errors.lines().empty()) << testing::JoinLines(errors.lines());
}

// Names the two runs by their order of building, since a plain true or false would say little in a
// failure report.
INSTANTIATE_TEST_SUITE_P(Navigation, LargeCrowd, ::testing::Bool(), [](const auto& info) {
  return info.param ? std::string("AgentsBeforeTheMesh") : std::string("AgentsAfterTheMesh");
});

}  // namespace
}  // namespace torvu
