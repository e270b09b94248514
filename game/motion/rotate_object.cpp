/*
 * Turns a one-finger drag into rotation of whatToRotate. OnPointerDown claims the pointer and
 * stores its origin, each OnDrag from that pointer reduces the offset from the origin to a unit
 * direction and calls Turn, and its OnPointerUp ends the claim. Only the direction counts, so a
 * long drag turns no faster than a short one.
 */
#include "game/motion/rotate_object.h"

#include <cmath>

#include "engine/core/component_log.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "engine/ui/pointer_event.h"

namespace torvu {

namespace {
constexpr float kDegreesPerRadian = 57.2957795f;
constexpr float kSamePoint = 0.00001f;

// Turns `object` about a world axis through its own position.
void RotateAroundOwnPosition(Transform& object, Vector3 axis, float radians) {
  Quaternion turn = Quaternion::AngleAxis(radians * kDegreesPerRadian, axis);
  // Multiplying on the left applies the turn in world space; on the right it would be about the
  // object's own axis.
  object.SetRotation(turn * object.rotation());
}
}  // namespace

void RotateObject::Awake() {
  touched = false;
  direction = {0, 0};
}

void RotateObject::OnPointerDown(const PointerEvent& event) {
  if (touched) return;
  touched = true;
  pointerID = event.pointerId;
  origin = event.position;
}

void RotateObject::OnDrag(const PointerEvent& event) {
  if (!touched || event.pointerId != pointerID) return;
  // The pointer's y grows downwards; the drag's direction is kept with y up.
  Vector2 delta{event.position.x - origin.x, origin.y - event.position.y};
  float length = std::sqrt(delta.x * delta.x + delta.y * delta.y);
  // This close to the origin there is no usable direction, and a length of 0 would be divided by.
  // An offset of (30, 40) has length 50 and gives (0.6, 0.8).
  direction = length < kSamePoint ? Vector2{0, 0} : delta * (1 / length);
  Turn();
}

void RotateObject::OnPointerUp(const PointerEvent& event) {
  if (!touched || event.pointerId != pointerID) return;
  touched = false;
  direction = {0, 0};
}

void RotateObject::Turn() {
  GameObject* turned = whatToRotate.get();
  if (!turned) {
    if (!reported_) LogError(this, "nothing to rotate (whatToRotate)");
    reported_ = true;
    return;
  }
  if (smoothing == 0) {
    if (!reported_) LogError(this, "smoothing is 0; nothing turns");
    reported_ = true;
    return;
  }
  Transform& at = turned->transform();
  // With direction (1, 0) and smoothing 2 this is -0.5 radians, about -28.6 degrees.
  RotateAroundOwnPosition(at, Vector3::up(), -direction.x / smoothing);
  RotateAroundOwnPosition(at, Vector3::forward(), direction.y / smoothing);
}

void RotateObject::VisitFields(FieldVisitor& v) {
  v.Field("whatToRotate", whatToRotate);
  v.Field("smoothing", smoothing);
  v.Field("origin", origin);
  v.Field("direction", direction);
  v.Field("touched", touched);
  v.Field("pointerID", pointerID);
}

TORVU_COMPONENT(RotateObject) { type.Op("SetWhatToRotate", &RotateObject::SetWhatToRotate); }

}  // namespace torvu
