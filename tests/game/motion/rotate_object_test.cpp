/*
 * Feeds made-up finger events straight to a RotateObject and checks how far the model has turned.
 * A press fixes the origin and the finger that counts, each drag adds one fixed step in the
 * direction from that origin, and lifting the same finger frees the handler for another. No frames
 * are stepped, so every turn seen comes from the event calls alone.
 */
#include "game/motion/rotate_object.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/pointer_event.h"
#include "game/camera/camera_math.h"
#include "tests/game/core/log_capture.h"

namespace torvu {
namespace {

PointerEvent Finger(int id, float x, float y) {
  PointerEvent event;
  event.pointerId = id;
  event.position = {x, y};
  return event;
}

class RotateObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    model = GameObject::Create("Model");
    // Away from the world's origin, so a turn that also swung the model around that origin would
    // show up as a changed position.
    model->transform().SetPosition({2, 0, 5});
    handler = GameObject::Create("DragArea")->AddComponent<RotateObject>();
    handler->whatToRotate = model;
    handler->smoothing = 10;
  }
  Quaternion Turned() const { return model->transform().rotation(); }

  Engine engine;
  GameObject* model = nullptr;
  RotateObject* handler = nullptr;
};

TEST_F(RotateObjectTest, ADragToTheRightSpinsAboutUpByATenthOfARadianEachMove) {
  handler->OnPointerDown(Finger(0, 100, 100));
  handler->OnDrag(Finger(0, 160, 100));
  EXPECT_EQ(handler->direction, (Vector2{1, 0}));
  // AngleAxis takes degrees, so 0.1 radian is multiplied by 57.29578 degrees per radian, about
  // 5.73. The first drag covers 60 units and the second 300 from the origin, yet each adds that
  // same step, about 11.46 in total.
  Quaternion once = Quaternion::AngleAxis(-0.1f * 57.2957795f, Vector3::up());
  EXPECT_LT(camera_math::Angle(Turned(), once), 0.01f);
  // The origin stays where the finger went down: a longer drag turns at the same rate.
  handler->OnDrag(Finger(0, 400, 100));
  EXPECT_LT(camera_math::Angle(Turned(), once * once), 0.01f);
  EXPECT_EQ(model->transform().position(), (Vector3{2, 0, 5}));
}

TEST_F(RotateObjectTest, ADragUpTipsAboutTheWorldsForward) {
  handler->OnPointerDown(Finger(0, 100, 100));
  // Pointer y grows down the screen: going from 100 to 40 gives a direction of +1.
  handler->OnDrag(Finger(0, 100, 40));  // up the screen
  EXPECT_EQ(handler->direction, (Vector2{0, 1}));
  EXPECT_LT(camera_math::Angle(Turned(), Quaternion::AngleAxis(0.1f * 57.2957795f, Vector3::forward())), 0.01f);
}

TEST_F(RotateObjectTest, ASecondFingerIsIgnoredWhileTheFirstIsDown) {
  handler->OnPointerDown(Finger(0, 100, 100));
  handler->OnPointerDown(Finger(1, 500, 500));
  EXPECT_EQ(handler->pointerID, 0);
  EXPECT_EQ(handler->origin, (Vector2{100, 100}));
  handler->OnDrag(Finger(1, 900, 500));
  EXPECT_EQ(Turned(), Quaternion::identity());
  handler->OnPointerUp(Finger(1, 900, 500));
  EXPECT_TRUE(handler->touched);
  handler->OnPointerUp(Finger(0, 100, 100));
  EXPECT_FALSE(handler->touched);
  EXPECT_EQ(handler->direction, (Vector2{0, 0}));
  // Now the other finger may take over.
  handler->OnPointerDown(Finger(1, 300, 300));
  EXPECT_EQ(handler->pointerID, 1);
}

TEST_F(RotateObjectTest, AFingerThatHasNotMovedTurnsNothing) {
  handler->OnPointerDown(Finger(0, 100, 100));
  // A float near 100 cannot hold so small a difference, so this equals the starting point exactly.
  // The zero-length move must give a zero direction, not a division by zero.
  handler->OnDrag(Finger(0, 100.000001f, 100));
  EXPECT_EQ(handler->direction, (Vector2{0, 0}));
  EXPECT_EQ(Turned(), Quaternion::identity());
}

TEST_F(RotateObjectTest, WithNothingToTurnADragIsLoggedOnce) {
  testing::LogCapture log;
  handler->whatToRotate = nullptr;
  handler->OnPointerDown(Finger(0, 100, 100));
  handler->OnDrag(Finger(0, 200, 100));
  // The second drag meets the same missing target but must not add another error to the log.
  handler->OnDrag(Finger(0, 300, 100));
  EXPECT_EQ(log.Count(LogLevel::Error, "nothing to rotate"), 1);
}

}  // namespace
}  // namespace torvu
