#include "game/menus/drag_mouse_orbit.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"

namespace torvu {
namespace {

constexpr float kToDegrees = 180.0f / 3.14159265358979f;

// Yaw and pitch of a rotation made as Euler (x, y, 0): where it points the forward axis.
void YawAndPitch(Quaternion rotation, float* yaw, float* pitch) {
  Vector3 forward = rotation * Vector3::forward();
  *yaw = std::atan2(forward.x, forward.z) * kToDegrees;
  *pitch = std::asin(Clamp(-forward.y, -1.0f, 1.0f)) * kToDegrees;
}

float TowardZero(float value, float fraction) { return value + (0 - value) * fraction; }

}  // namespace

float DragMouseOrbit::ClampAngle(float angle, float min, float max) {
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return Clamp(angle, min, max);
}

void DragMouseOrbit::Start() {
  YawAndPitch(transform().rotation(), &rotationYAxis, &rotationXAxis);
  Time::SetTimeScale(1);
}

void DragMouseOrbit::LateUpdate() {
  GameObject* target = targetToLook.get();
  if (!target) return;
  velocityX += xSpeed * Input::GetAxis("Mouse X") * distance * 0.02f;
  velocityY += ySpeed * Input::GetAxis("Mouse Y") * 0.02f;
  rotationYAxis += velocityX;
  rotationXAxis = ClampAngle(rotationXAxis - velocityY, yMinLimit, yMaxLimit);
  Quaternion rotation = Quaternion::Euler({rotationXAxis, rotationYAxis, 0});
  distance = Clamp(distance - 5 * Input::GetAxis("Mouse ScrollWheel"), distanceMin, distanceMax);
  Vector3 center = target->transform().position();
  distance = DistanceClearOfObstacles(center);
  transform().SetRotation(rotation);
  transform().SetPosition(center + rotation * Vector3{0, 0, -distance});
  float fraction = Clamp(Time::deltaTime() * smoothTime, 0.0f, 1.0f);
  velocityX = TowardZero(velocityX, fraction);
  velocityY = TowardZero(velocityY, fraction);
}

// The camera comes in to the obstacle, so nothing stands between it and the
// model (taking the obstacle's distance off the camera's distance would leave
// it behind the obstacle whenever that is nearer the model than half way).
float DragMouseOrbit::DistanceClearOfObstacles(Vector3 target) const {
  RaycastHit hit;
  if (!Physics::Linecast(target, transform().position(), &hit)) return distance;
  return Clamp(hit.distance, distanceMin, distance);
}

void DragMouseOrbit::VisitFields(FieldVisitor& v) {
  v.Field("targetToLook", targetToLook);
  v.Field("distance", distance);
  v.Field("xSpeed", xSpeed);
  v.Field("ySpeed", ySpeed);
  v.Field("yMinLimit", yMinLimit);
  v.Field("yMaxLimit", yMaxLimit);
  v.Field("distanceMin", distanceMin);
  v.Field("distanceMax", distanceMax);
  v.Field("smoothTime", smoothTime);
  v.Field("rotationYAxis", rotationYAxis);
  v.Field("rotationXAxis", rotationXAxis);
  v.Field("velocityX", velocityX);
  v.Field("velocityY", velocityY);
}

TORVU_COMPONENT(DragMouseOrbit) {}

}  // namespace torvu
