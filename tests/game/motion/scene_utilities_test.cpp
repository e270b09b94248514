// The props that turn by themselves: spinners and look-ats.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/camera/camera_look_at.h"
#include "game/camera/camera_math.h"
#include "game/motion/look_at.h"
#include "game/motion/rotator2.h"
#include "game/motion/tyre_rotation.h"

namespace torvu {
namespace {

// Compares component by component with a tolerance, because rotations built from sines and cosines
// rarely land exactly on 0 or 1.
void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// The three frames last 0.01, 0.2 and 0.05 s, yet each must add the same angle: the tyre's speed
// 10 gives 3 * 10 = 30 degrees about x, the sign's y of 15 gives 45. Scaling by frame time would
// give about 2.6 and 3.9 degrees instead.
TEST(Spinners, TurnAFixedAmountEachFrameInTheirOwnFrameWhateverTheFrameTime) {
  Engine engine;
  GameObject* wheel = GameObject::Create("Wheel");
  wheel->transform().localRotation = Quaternion::Euler({0, 90, 0});  // its own x is the world's -z
  auto* tyre = wheel->AddComponent<TyreRotation>();
  tyre->speed = 10;
  GameObject* sign = GameObject::Create("Sign");
  auto* rotator = sign->AddComponent<Rotator2>();
  rotator->y = 15;
  engine.Step(0.01);
  engine.Step(0.2);
  engine.Step(0.05);
  // The spin multiplies on the right, so it acts about the wheel's own x after the 90 degree turn,
  // not about the world's x.
  Quaternion expected = Quaternion::Euler({0, 90, 0}) * Quaternion::Euler({30, 0, 0});
  EXPECT_LT(camera_math::Angle(wheel->transform().rotation(), expected), 0.01f);
  ExpectNear(wheel->transform().right(), {0, 0, -1});  // the axle stays put
  EXPECT_LT(camera_math::Angle(sign->transform().rotation(), Quaternion::Euler({0, 45, 0})), 0.01f);
}

TEST(LookAts, FaceTheirObjectWhileLookingIsOn) {
  Engine engine;
  GameObject* guard = GameObject::Create("Guard");
  auto* look = guard->AddComponent<LookAt>();
  GameObject* player = GameObject::Create("Player");
  player->transform().SetPosition({5, 0, 0});
  engine.Step(1.0 / 60);
  EXPECT_EQ(guard->transform().rotation(), Quaternion::identity());  // nothing to look at yet
  look->SetLookObject(player);
  engine.Step(1.0 / 60);
  ExpectNear(guard->transform().forward(), {1, 0, 0});
  // With looking off, the player moves from +x to -z and the guard must keep facing the old place
  // until StartLook.
  look->StoptLook();
  player->transform().SetPosition({0, 0, -5});
  engine.Step(1.0 / 60);
  ExpectNear(guard->transform().forward(), {1, 0, 0});
  look->StartLook();
  engine.Step(1.0 / 60);
  ExpectNear(guard->transform().forward(), {0, 0, -1});

  // The camera stands at the origin and the player still at (0, 0, -5), so facing it means looking
  // along -z.
  auto* camera = GameObject::Create("Camera")->AddComponent<CameraLookAt>();
  camera->obj = player;
  engine.Step(1.0 / 60);
  ExpectNear(camera->transform().forward(), {0, 0, -1});
}

}  // namespace
}  // namespace torvu
