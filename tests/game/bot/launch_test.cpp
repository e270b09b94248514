// The bow's shot worked out by the bot: loosed the way it says, an arrow
// that falls as the arrows do passes through the mark, and it says when the
// mark is beyond the bow's reach.
#include <gtest/gtest.h>

#include <cmath>

#include "game/bot/bot_archer.h"

namespace torvu {
namespace {

struct Shot {
  const char* what;
  Vector3 from, to;
  float speed, gravity;
  bool reaches;
};

// Where the arrow is after `seconds`, flying as an arrow does: along its
// velocity, pulled down, one small step at a time.
Vector3 Flown(Vector3 from, Vector3 velocity, float gravity, float seconds) {
  constexpr float kStep = 1.0f / 2000;
  Vector3 at = from;
  for (float t = 0; t < seconds; t += kStep) {
    const float step = std::fmin(kStep, seconds - t);
    velocity.y -= gravity * step * 0.5f;
    at += velocity * step;
    velocity.y -= gravity * step * 0.5f;
  }
  return at;
}

TEST(LaunchTowards, AnArrowLoosedTheWayItSaysPassesThroughTheMark) {
  const Shot shots[] = {
      {"across flat ground", {0, 1.5f, 0}, {0, 1.2f, 40}, 45, 9.81f, true},
      {"up to a wall walk", {0, 1.5f, 0}, {25, 9, 30}, 45, 9.81f, true},
      {"down into a pit", {0, 1.5f, 0}, {-10, -6, 12}, 45, 9.81f, true},
      {"far off, aimed high", {0, 1.5f, 0}, {0, 1, 180}, 45, 9.81f, true},
      {"with nothing to pull it down", {0, 1.5f, 0}, {3, 2, 20}, 45, 0, true},
      {"beyond the bow's reach", {0, 1.5f, 0}, {0, 1, 260}, 45, 9.81f, false},
      {"too high to reach", {0, 1.5f, 0}, {0, 120, 10}, 45, 9.81f, false},
      {"straight overhead", {0, 1.5f, 0}, {0, 10, 0}, 45, 9.81f, false},
  };
  for (const Shot& shot : shots) {
    SCOPED_TRACE(shot.what);
    const auto launch = LaunchTowards(shot.from, shot.to, shot.speed, shot.gravity);
    ASSERT_EQ(launch.has_value(), shot.reaches);
    if (!launch) continue;
    EXPECT_NEAR(launch->direction.magnitude(), 1, 1e-4);
    const Vector3 at = Flown(shot.from, launch->direction * shot.speed, shot.gravity, launch->seconds);
    EXPECT_LT(Vector3::Distance(at, shot.to), 0.05f);
  }
}

TEST(LaunchTowards, OfTheTwoWaysToTheMarkTheFlatterIsTaken) {
  const auto launch = LaunchTowards({0, 0, 0}, {0, 0, 100}, 45, 9.81f);
  ASSERT_TRUE(launch.has_value());
  EXPECT_LT(launch->direction.y, std::sin(45.0f * 3.14159265f / 180)) << "under 45 degrees";
  EXPECT_LT(launch->seconds, 3);
}

}  // namespace
}  // namespace torvu
