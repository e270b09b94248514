/*
 * Drives a capsule at a wall at speeds from a crawl to 1200 m a step and checks that it stops at
 * the near face. The mover sweeps its capsule ahead in FixedUpdate, shortens the move to what the
 * sweep allows and records the furthest x it reached, which the test compares with the wall.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/time.h"
#include "tests/engine/physics/physics_fixture.h"

namespace torvu {
namespace {

using testing::PhysicsWorld;

// Moves its capsule by velocity each fixed step, as a character motor does:
// sweep first, then go no further than a skin short of what the sweep met.
class SweepMover final : public Component {
 public:
  static constexpr float kSkin = 0.02f;
  Vector3 velocity;
  float furthestX = -1e9f;

  void FixedUpdate() override {
    auto* capsule = gameObject()->GetComponent<CapsuleCollider>();
    const Vector3 move = velocity * Time::fixedDeltaTime();
    const float length = move.magnitude();
    const Vector3 middle = transform().TransformPoint(capsule->center);
    // From the middle to the centre of each end sphere: 1.8 / 2 - 0.4 = 0.5 for the default
    // character.
    const Vector3 half{0, capsule->height / 2 - capsule->radius, 0};
    RaycastHit hit;
    float allowed = length;
    // The sweep looks one skin beyond the move. With a move of 0.12 and a wall 0.13 away it hits
    // and allows 0.11; a sweep of just 0.12 would miss and leave the body 0.01 from the wall. The
    // floor of zero keeps a body already inside the skin from being pushed back.
    if (Physics::CapsuleCast(middle - half, middle + half, capsule->radius, move, &hit, length + kSkin))
      allowed = std::max(0.0f, hit.distance - kSkin);
    transform().Translate(move.normalized() * std::min(allowed, length));
    furthestX = std::max(furthestX, transform().position().x);
  }
};

struct WallCase {
  float speed;  // metres a second
  float thickness;
};

class SweptCharacter : public PhysicsWorld, public ::testing::TestWithParam<WallCase> {};

TEST_P(SweptCharacter, NeverPassesThroughAWall) {
  const WallCase& c = GetParam();
  Box("Ground", {0, -0.5f, 0}, {200, 1, 200});
  BoxCollider* wall = Box("Wall", {0, 1, 0}, {c.thickness, 4, 10});
  CapsuleCollider* body = Character("Runner", {-1.5f, 0.05f, 0});
  auto* mover = body->gameObject()->AddComponent<SweepMover>();
  mover->velocity = {c.speed, 0, 0};
  // The slowest case moves 0.01 a step and has about 0.98 to go, so it needs nearly 100 of these
  // steps.
  Steps(200);
  const float face = -wall->size.x / 2;
  // The furthest x is used, not the last one, so a pass through the wall at any step would show.
  EXPECT_LE(mover->furthestX + body->radius, face + 1e-3f);
  EXPECT_GE(body->transform().position().x + body->radius, face - 0.1f) << "it stopped short of the wall";
}

INSTANTIATE_TEST_SUITE_P(Speeds, SweptCharacter,
                         ::testing::Values(WallCase{0.5f, 0.2f}, WallCase{6, 0.2f}, WallCase{60, 0.2f},
                                           WallCase{600, 0.05f}, WallCase{6000, 0.05f}, WallCase{60000, 1}));

}  // namespace
}  // namespace torvu
