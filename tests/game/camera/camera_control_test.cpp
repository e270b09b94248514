/*
 * Feeds mouse axes and keys into Input, steps one frame of known length and compares a camera
 * control's value with the sum worked by hand. A control multiplies its axis by its sensitivity,
 * by 100 and by the frame time, with the sign turned round for the scroll wheel. A key takes over
 * only when the axis reads zero.
 */
#include "game/camera/camera_control.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"

namespace torvu {
namespace {

class ControlTest : public ::testing::Test {
 protected:
  // Input is static, so a key or axis left set would leak into the next test.
  void TearDown() override { Input::ResetInputAxes(); }
  // One frame at 60 per second, so that held keys show and the frame time is known.
  void Frame() { engine.Step(1.0 / 60); }
  Engine engine;
};

TEST_F(ControlTest, TheWheelTurnedForwardBringsTheCameraIn) {
  CameraControl distance(TargetEnum::Distance, MouseCodeEnum::ScrollWheel, 2);
  Input::SetAxis("Mouse ScrollWheel", 0.1f);
  Frame();
  // 0.1 * 2 * 100 is 20 per second, negated for the wheel; over a sixtieth of a second that is
  // -0.3333.
  EXPECT_NEAR(distance.Value(), 1.0f / 60 * (-0.1f * 2 * 100), 1e-5f);
  EXPECT_NEAR(distance.Value(), -0.3333f, 1e-3f);
}

TEST_F(ControlTest, MouseAxesAreReadAsTheyAre) {
  Input::SetAxis("Mouse X", 0.5f);
  Input::SetAxis("Mouse Y", -0.25f);
  Frame();
  // The control is built after the frame and still reads the right value, so it needs no update of
  // its own. 0.5 * 1 * 100 gives 50 per second, with no change of sign.
  EXPECT_NEAR(CameraControl(TargetEnum::PanX, MouseCodeEnum::X, 1).Value(), 1.0f / 60 * 50, 1e-5f);
  EXPECT_NEAR(CameraControl(TargetEnum::Height, MouseCodeEnum::Y, 2).Value(), 1.0f / 60 * -50, 1e-5f);
}

TEST_F(ControlTest, AHeldKeyCountsOnlyWhileItsAxisIsStill) {
  CameraControl both(TargetEnum::PanX, KeyCode::RightArrow, MouseCodeEnum::ScrollWheel, 1);
  Input::SetKey(KeyCode::RightArrow, true);
  Input::SetAxis("Mouse ScrollWheel", -0.2f);
  Frame();
  EXPECT_TRUE(both.IsPressed());
  // The wheel at -0.2 gives +20 per second. Had the held key been added, the sum would be 21 per
  // second, well outside the tolerance.
  EXPECT_NEAR(both.Value(), 1.0f / 60 * 20, 1e-5f);  // the axis alone
  Input::SetAxis("Mouse ScrollWheel", 0);
  Frame();
  EXPECT_NEAR(both.Value(), 1.0f / 60, 1e-6f);  // the key: a step per second
  Input::SetKey(KeyCode::RightArrow, false);
  Frame();
  EXPECT_FALSE(both.IsPressed());
  EXPECT_EQ(both.Value(), 0);
}

TEST_F(ControlTest, AControlWithoutAKeyIsNeverPressed) {
  Input::SetKey(KeyCode::A, true);
  Frame();
  CameraControl wheelOnly(TargetEnum::Distance, MouseCodeEnum::ScrollWheel, 2);
  EXPECT_FALSE(wheelOnly.IsPressed());
  EXPECT_EQ(wheelOnly.Value(), 0);
}

}  // namespace
}  // namespace torvu
