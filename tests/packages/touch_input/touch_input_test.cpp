/*
 * Checks how touches, the wheel and host drags become the mouse axes that the rest of the engine
 * reads. Calls on TouchInput between frames add up, and the next engine step publishes the sum for
 * one frame. One finger drags, while two fingers pinch and feed the scroll axis instead.
 */
#include "packages/touch_input/touch_input.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/input/input.h"

namespace torvu {
namespace {

constexpr double kFrame = 1.0 / 60;

class TouchInputTest : public ::testing::Test {
 protected:
  float MouseX() const { return Input::GetAxis("Mouse X"); }
  float MouseY() const { return Input::GetAxis("Mouse Y"); }
  float Scroll() const { return Input::GetAxis("Mouse ScrollWheel"); }

  Engine engine_;
  TouchInput touch_;
};

TEST_F(TouchInputTest, OneFingerDragsTheMouseAxesForAFrame) {
  Input::SetDragSensitivity(0.2f);
  touch_.TouchDown(7, {100, 100});
  touch_.TouchMove(7, {110, 95});
  touch_.TouchMove(7, {120, 95});
  engine_.Step(kFrame);
  // The two moves add up: 10 + 10 = 20 in x and -5 + 0 in y, each scaled by the sensitivity.
  EXPECT_FLOAT_EQ(MouseX(), 20 * 0.2f);
  EXPECT_FLOAT_EQ(MouseY(), -5 * 0.2f);
  EXPECT_FLOAT_EQ(Scroll(), 0);
  engine_.Step(kFrame);  // the finger rests
  EXPECT_FLOAT_EQ(MouseX(), 0);
  EXPECT_FLOAT_EQ(MouseY(), 0);
}

TEST_F(TouchInputTest, TwoFingersPinchInsteadOfDragging) {
  touch_.TouchDown(1, {100, 100});
  touch_.TouchDown(2, {200, 100});
  touch_.TouchMove(2, {250, 100});  // 50 px further apart
  engine_.Step(kFrame);
  // The gap grows from 100 to 150 px, so the scroll is +50. The second pinch closes it from 150 to
  // 110, which gives -40.
  EXPECT_FLOAT_EQ(Scroll(), 50 * TouchInput::kDefaultPinchSensitivity);
  EXPECT_FLOAT_EQ(MouseX(), 0);
  touch_.TouchMove(1, {140, 100});  // 40 px closer
  engine_.Step(kFrame);
  EXPECT_FLOAT_EQ(Scroll(), -40 * TouchInput::kDefaultPinchSensitivity);
}

TEST_F(TouchInputTest, LiftingOneOfTwoFingersDragsOnFromWhereTheOtherIs) {
  touch_.TouchDown(1, {100, 100});
  touch_.TouchDown(2, {200, 100});
  touch_.TouchMove(2, {300, 300});
  touch_.TouchUp(1);
  EXPECT_EQ(touch_.touchCount(), 1);
  // This step uses up whatever the pinch left. The drag then starts from x = 300, where finger 2
  // last was, and not from 200, where it went down, so the next move counts 3 px.
  engine_.Step(kFrame);
  touch_.TouchMove(2, {303, 300});
  touch_.TouchMove(99, {0, 0});  // a finger never put down is ignored
  engine_.Step(kFrame);
  EXPECT_FLOAT_EQ(MouseX(), 3 * Input::dragSensitivity());
  EXPECT_FLOAT_EQ(MouseY(), 0);
}

TEST_F(TouchInputTest, WheelAndHostDragsFeedTheSameAxes) {
  touch_.Wheel(-2);
  touch_.Drag({-10, 4});
  engine_.Step(kFrame);
  EXPECT_FLOAT_EQ(Scroll(), -2 * TouchInput::kWheelStep);
  EXPECT_FLOAT_EQ(MouseX(), -10 * Input::dragSensitivity());
  EXPECT_FLOAT_EQ(MouseY(), 4 * Input::dragSensitivity());
}

}  // namespace
}  // namespace torvu
