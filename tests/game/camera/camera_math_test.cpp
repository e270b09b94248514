/*
 * Checks the camera's rotation and interpolation helpers by what their results do to vectors and
 * by the angles between rotations, not by comparing quaternion components. That matters because q
 * and -q are the same rotation.
 */
#include "game/camera/camera_math.h"

#include <gtest/gtest.h>

#include <vector>

namespace torvu {
namespace {

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(CameraMath, ALookRotationPointsForwardAlongTheDirectionWithUpAsNearAsItCan) {
  struct Case {
    Vector3 forward, up;
  };
  const std::vector<Case> cases = {{{0, 0, 1}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}}, {{1, -1, 2}, {0, 1, 0}},
                                   {{-3, 0.5f, -1}, {0, 1, 0}}, {{1, 0, 0}, {0, 0.6f, 0.8f}}, {{0, -1, 0}, {0, 1, 0}}};
  for (const Case& c : cases) {
    Quaternion q = camera_math::LookRotation(c.forward, c.up);
    ExpectNear(q * Vector3::forward(), c.forward.normalized());
    Vector3 up = q * Vector3::up();
    EXPECT_NEAR(Vector3::Dot(up, c.forward.normalized()), 0, 1e-4f);
    // Up can lean towards the wanted up only if that is not parallel to forward. In the last case,
    // straight down with up as the hint, the cross product is zero, so only the right angle is
    // checked.
    if (Vector3::Cross(c.up, c.forward).sqrMagnitude() > 1e-6f) {
      EXPECT_GT(Vector3::Dot(up, c.up), 0);
    }
  }
}

TEST(CameraMath, InterpolationsEndWhereTheyShouldAndClampT) {
  Quaternion a = Quaternion::AngleAxis(0, Vector3::up()), b = Quaternion::AngleAxis(90, Vector3::up());
  // Both functions have to agree at the ends, and t = 3 must land on b as t = 1 does.
  for (auto lerp : {camera_math::Slerp, camera_math::Nlerp}) {
    EXPECT_NEAR(camera_math::Angle(lerp(a, b, 0), a), 0, 0.05f);
    EXPECT_NEAR(camera_math::Angle(lerp(a, b, 1), b), 0, 0.05f);
    EXPECT_NEAR(camera_math::Angle(lerp(a, b, 3), b), 0, 0.05f);
  }
  EXPECT_NEAR(camera_math::Angle(camera_math::Slerp(a, b, 0.25f), a), 22.5f, 0.05f);
  // Direction and length are blended separately: halfway between the two axes, and halfway between
  // lengths 2 and 4, which is 3.
  ExpectNear(camera_math::SlerpVector({2, 0, 0}, {0, 0, 4}, 0.5f), Vector3{1, 0, 1}.normalized() * 3);
  // A zero vector has no direction to turn from, so the result is the plain midpoint.
  ExpectNear(camera_math::SlerpVector({0, 0, 0}, {0, 0, 4}, 0.5f), {0, 0, 2});
  // Opposite vectors leave the plane of the turn open, so only the end point is checked.
  ExpectNear(camera_math::SlerpVector({1, 0, 0}, {-1, 0, 0}, 1), {-1, 0, 0});
}

}  // namespace
}  // namespace torvu
