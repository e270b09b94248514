/*
 * Exercises the camera that circles a target: drag input feeds a velocity, the velocity turns the
 * camera, and the distance follows the scroll wheel and any obstacle in between. Each frame is one
 * engine step of a sixtieth of a second. Input axes keep their value until they are changed, so a
 * test sets one, steps a number of frames and then reads the camera's public state.
 */
#include "game/menus/drag_mouse_orbit.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"

namespace torvu {
namespace {

TEST(DragMouseOrbit, ClampAngleWrapsOnceThenClamps) {
  struct Case {
    float angle, expected;
  };
  // Wrapping adds or takes away 360 only once. -370 becomes -10 and is kept, but -725 becomes -365
  // and is clamped to -20, while 725 becomes 365 and is clamped to 80.
  const std::vector<Case> cases = {{30, 30}, {-30, -20}, {90, 80}, {-370, -10}, {370, 10}, {-725, -20}, {725, 80}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(DragMouseOrbit::ClampAngle(c.angle, -20, 80), c.expected) << c.angle;
}

class OrbitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    target = GameObject::Create("ViewPos");
    target->transform().SetPosition({0, 1, 0});
    orbit = GameObject::Create("Camera")->AddComponent<DragMouseOrbit>();
    orbit->targetToLook = target;
  }
  // The axes are global, so a drag left on would move the camera in the next test.
  void TearDown() override { Input::ResetInputAxes(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0 / 60);
  }

  Engine engine;
  GameObject* target = nullptr;
  DragMouseOrbit* orbit = nullptr;
};

TEST_F(OrbitTest, DraggingNeverTakesPitchOrDistanceOutOfTheirLimits) {
  for (float drag : {5.0f, -5.0f}) {
    Input::SetAxis("Mouse Y", drag);
    Input::SetAxis("Mouse ScrollWheel", drag);
    Frames(40);
    EXPECT_GE(orbit->rotationXAxis, -20);
    EXPECT_LE(orbit->rotationXAxis, 80);
    EXPECT_GE(orbit->distance, 0.5f);
    EXPECT_LE(orbit->distance, 15);
    // The limits are also checked against where the camera really stands, since the distance field
    // alone could be right while the position was not.
    EXPECT_NEAR(Vector3::Distance(orbit->transform().position(), target->transform().position()), orbit->distance,
                1e-3f);
  }
}

TEST_F(OrbitTest, TheSpinDiesAwayAfterTheDrag) {
  Input::SetAxis("Mouse X", 1);
  Frames(1);
  Input::SetAxis("Mouse X", 0);
  // Read after the axis is back at 0 but before another step, so it holds the speed at release.
  // 120 frames, or two seconds, must bring it below a twentieth of that.
  float spinning = orbit->velocityX;
  Frames(120);
  EXPECT_GT(spinning, 0);
  EXPECT_LT(orbit->velocityX, spinning * 0.05f);
}

TEST_F(OrbitTest, AnObstacleBringsTheCameraInFrontOfIt) {
  Frames(1);  // the camera stands 5 behind the target
  GameObject* wall = GameObject::Create("Wall");
  // The wall is 0.2 thick and centred at z -2, so its near face is at -1.9. The camera at distance
  // 5 would be behind it and must come in to between 1.5 and 2.
  wall->transform().SetPosition({0, 1, -2});
  wall->AddComponent<BoxCollider>()->size = {4, 4, 0.2f};
  Frames(2);
  EXPECT_LT(orbit->distance, 2.0f);
  EXPECT_GT(orbit->distance, 1.5f);
}

TEST_F(OrbitTest, NothingMovesWithoutATarget) {
  orbit->targetToLook = nullptr;
  orbit->transform().SetPosition({3, 3, 3});
  Input::SetAxis("Mouse X", 1);
  Frames(5);
  EXPECT_EQ(orbit->transform().position(), (Vector3{3, 3, 3}));
}

}  // namespace
}  // namespace torvu
