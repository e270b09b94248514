/*
 * Checks what a watcher notices, first by asking Perception directly and then through an AI that
 * gains and loses its target. The direct cases set up one watcher and one target and need no
 * clock, only the physics scene brought up to date. The Awareness tests hold the enemy still, move
 * the player or change the settings, and let half a second pass so that the AI can react before
 * its target is read.
 */
#include <gtest/gtest.h>

#include "engine/scene/registry.h"
#include "packages/ai/perception.h"
#include "tests/packages/ai/ai_fixture.h"

namespace torvu {
namespace {

// One case of the table: where the target stands, whether a wall is put up, and whether it should
// be seen. `what` also becomes the test's name.
struct Sighting {
  const char* what;
  Vector3 target;
  bool wall;
  bool seen;
};

class WhatIsSeen : public ::testing::TestWithParam<Sighting> {};

// The watcher stands at the origin facing +z: 120 degrees of view, 10 m far, 2.5 m near.
TEST_P(WhatIsSeen, FromTheOrigin) {
  testing::Arena arena;
  // Stands from z = 0.75 to 1.25, in front of both targets that are tested with it, at 2 m and at
  // 8 m.
  if (GetParam().wall) arena.Box("Wall", {0, 1.5f, 1}, {6, 3, 0.5f});
  Transform& watcher = arena.Object("Watcher", {0, 0, 0})->transform();
  Transform& target = arena.Dummy("Player", GetParam().target)->transform();
  // No physics step runs in this test, so the placed objects have to be passed to the physics
  // scene before a line of sight is checked.
  Physics::SyncTransforms();
  Perception perception;
  perception.fieldOfView = 120;
  perception.maxDetectDistance = 10;
  perception.minDetectDistance = 2.5f;
  EXPECT_EQ(perception.Detects(watcher, target), GetParam().seen);
}

// A 120 degree view reaches 60 degrees to each side: (5, 4) is 51 degrees off and seen, (6, 2) is
// 72 degrees off and not. At 2 m, under the near distance of 2.5 m, neither direction nor wall
// matters.
INSTANTIATE_TEST_SUITE_P(Cases, WhatIsSeen,
                         ::testing::Values(Sighting{"ahead within reach", {0, 0, 8}, false, true},
                                           Sighting{"ahead beyond reach", {0, 0, 11}, false, false},
                                           Sighting{"inside the cone's edge", {5, 0, 4}, false, true},
                                           Sighting{"outside the cone", {6, 0, 2}, false, false},
                                           Sighting{"behind", {0, 0, -5}, false, false},
                                           Sighting{"behind but near", {0, 0, -2}, false, true},
                                           Sighting{"ahead behind a wall", {0, 0, 8}, true, false},
                                           Sighting{"near behind a wall", {0, 0, 2}, true, true}),
                         [](const auto& info) {
                           // Google Test accepts only letters, digits and underscores in these
                           // names, so "inside the cone's edge" becomes "inside_the_cone_s_edge".
                           std::string name = info.param.what;
                           for (char& c : name)
                             if (c == ' ' || c == '\'') c = '_';
                           return name;
                         });

TEST(Perception, OtherCharactersDoNotBlockTheView) {
  testing::Arena arena;
  Transform& watcher = arena.Object("Watcher", {0, 0, 0})->transform();
  arena.Dummy("Companion", {0, 0, 4});
  Transform& target = arena.Dummy("Player", {0, 0, 8})->transform();
  Physics::SyncTransforms();
  EXPECT_TRUE(Perception{}.Detects(watcher, target));
}

class Awareness : public testing::Arena, public ::testing::Test {
 protected:
  Awareness() {
    enemy = Fighter("Enemy", {0, 0, 0});
    enemy->perception.maxDetectDistance = 10;
    enemy->perception.minDetectDistance = 2.5f;
    enemy->perception.distanceToLostTarget = 16;
    enemy->runSpeed = 0;  // stays put, so only the target's distance changes
    // Beyond both the 10 m of sight and the 16 m losing distance, so each test starts without a
    // target.
    player = Dummy("Player", {0, 0, 20});
    BuildMesh();
  }
  void PlayerAt(Vector3 feet) {
    player->transform().localPosition = feet;
    Seconds(0.5f);
  }
  CharacterAI* enemy;
  CharacterHealth* player;
};

TEST_F(Awareness, ATargetSeenIsKeptUpToTheLosingDistanceAndLostBeyond) {
  PlayerAt({0, 0, 8});
  ASSERT_EQ(enemy->target(), player->gameObject());
  PlayerAt({0, 0, -15});  // behind and beyond sight, but not yet lost
  EXPECT_EQ(enemy->target(), player->gameObject());
  PlayerAt({0, 0, -17});
  EXPECT_EQ(enemy->target(), nullptr);
  EXPECT_EQ(enemy->state(), AIState::Idle);
}

TEST_F(Awareness, SettingsChangedAtRunTimeTakeEffect) {
  // Behind the enemy and 4 m away: outside the cone and past the near distance of 2.5 m. Raising
  // that to 5 m is enough to have the player noticed.
  PlayerAt({0, 0, -4});
  ASSERT_EQ(enemy->target(), nullptr);
  std::string error;
  ASSERT_TRUE(Registry::Call(*enemy, "SetMinDetectDistance", OperationArg(5.0f), &error)) << error;
  Seconds(0.5f);
  EXPECT_EQ(enemy->target(), player->gameObject());

  // Lets go of the player and shrinks the near distance to 1 m, so that at 5 m only the cone
  // decides. Half of 60 is 30 degrees, too narrow for 37; half of 95 is 47.5, wide enough.
  enemy->SetTarget(nullptr);
  enemy->SetMinDetectDistance(1);
  enemy->SetFieldOfView(60);
  PlayerAt({3, 0, 4});  // 37 degrees off ahead: outside a narrow cone, inside a wide one
  EXPECT_EQ(enemy->target(), nullptr);
  ASSERT_TRUE(Registry::Call(*enemy, "SetFieldOfView", OperationArg(95), &error)) << error;
  Seconds(0.5f);
  EXPECT_EQ(enemy->target(), player->gameObject());
}

TEST_F(Awareness, ADeadTargetIsLetGo) {
  PlayerAt({0, 0, 8});
  ASSERT_EQ(enemy->target(), player->gameObject());
  // The player stays 8 m ahead in plain view, so only the death can explain the lost target.
  player->SetHealth(0);
  Seconds(0.5f);
  EXPECT_EQ(enemy->target(), nullptr);
}

}  // namespace
}  // namespace torvu
