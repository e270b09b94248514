/*
 * Turns a drag into two input axis values. The point where the finger went down is the centre, and
 * each drag is measured from it, divided by the radius and limited to length 1. Feed stores the
 * value and writes both axes together, so dumps and input agree.
 */
#include "game/mission/touch_joystick.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/input/input.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "engine/ui/pointer_event.h"

namespace torvu {

void TouchJoystick::OnPointerDown(const PointerEvent& event) {
  origin_ = event.position;
  held_ = true;
  Feed({});
}

// Canvas coordinates grow downwards; the stick's "up" is forward.
void TouchJoystick::OnDrag(const PointerEvent& event) {
  if (!held_) return;
  // A zero or negative radius counts as 1, which avoids a division by zero.
  const float reach = radius > 0 ? radius : 1;
  Vector2 offset{(event.position.x - origin_.x) / reach, (origin_.y - event.position.y) / reach};
  const float length = std::sqrt(offset.x * offset.x + offset.y * offset.y);
  // Scaling both parts keeps the direction: with radius 60, 90 right and 120 up is (1.5, 2),
  // length 2.5, and becomes (0.6, 0.8).
  if (length > 1) offset = {offset.x / length, offset.y / length};
  Feed(offset);
}

void TouchJoystick::OnPointerUp(const PointerEvent&) {
  held_ = false;
  Feed({});
}

void TouchJoystick::OnDisable() {
  if (!held_) return;
  held_ = false;
  Feed({});
}

void TouchJoystick::Feed(Vector2 value) {
  value_ = value;
  Input::SetAxis(horizontalAxis, value.x);
  Input::SetAxis(verticalAxis, value.y);
}

void TouchJoystick::VisitFields(FieldVisitor& v) {
  v.Field("horizontalAxis", horizontalAxis);
  v.Field("verticalAxis", verticalAxis);
  v.Field("radius", radius);
}

namespace {
// `value=X,Y held|free` for dumps.
std::string DescribeStick(const TouchJoystick& stick) {
  char text[64];
  std::snprintf(text, sizeof text, "value=%.2f,%.2f %s", static_cast<double>(stick.value().x),
                static_cast<double>(stick.value().y), stick.isHeld() ? "held" : "free");
  return text;
}
}  // namespace

TORVU_COMPONENT(TouchJoystick) { type.State(DescribeStick); }

}  // namespace torvu
