#include "packages/character/third_person_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"

namespace torvu {

TORVU_COMPONENT(ThirdPersonCamera) {
  type.Op("SetTarget", &ThirdPersonCamera::SetTarget);
  type.Op("SnapBehindTarget", &ThirdPersonCamera::SnapBehindTarget);
}

namespace {
constexpr float kDegrees = 180.0f / 3.14159265f;
}

void ThirdPersonCamera::SetTarget(GameObject* newTarget) {
  target = newTarget;
  SnapBehindTarget();
}

GameObject* ThirdPersonCamera::FindTarget() {
  if (!target && !targetTag.empty()) target = GameObject::FindWithTag(targetTag);
  return target.get();
}

void ThirdPersonCamera::SnapBehindTarget() {
  GameObject* followed = FindTarget();
  if (!followed) return;
  const Vector3 forward = followed->transform().forward();
  yaw = std::atan2(forward.x, forward.z) * kDegrees;
  Place(followed);
}

void ThirdPersonCamera::Start() { SnapBehindTarget(); }

void ThirdPersonCamera::LateUpdate() {
  GameObject* followed = FindTarget();
  if (!followed) return;
  yaw += Input::GetAxis("Mouse X") * sensitivity;
  pitch = Clamp(pitch - Input::GetAxis("Mouse Y") * sensitivity, minPitch, maxPitch);
  Place(followed);
}

void ThirdPersonCamera::Place(GameObject* followed) {
  const Vector3 pivot = followed->transform().position() + Vector3::up() * pivotHeight;
  const Quaternion turn = Quaternion::Euler({pitch, yaw, 0});
  const Vector3 back = -(turn * Vector3::forward());
  // Held, the zoom button brings the view in closer.
  const float wanted = Input::GetButton(zoomButton) ? std::min(zoomDistance, distance) : distance;
  transform().SetPosition(pivot + back * Reach(pivot, back, wanted));
  transform().SetRotation(turn);
}

float ThirdPersonCamera::Reach(Vector3 pivot, Vector3 back, float wanted) {
  const Sweep sweep{pivot, back, wanted, collisionRadius, nearest, collisionMask, Physics::QueryRevision()};
  if (sweep == lastSweep_) return lastReach_;
  float reach = wanted;
  RaycastHit hit;
  // The ball starts inside the target's own capsule, which the cast leaves out.
  if (Physics::SphereCast(pivot, collisionRadius, back, &hit, wanted, collisionMask, QueryTriggerInteraction::Ignore))
    reach = std::max(std::min(hit.distance, wanted), std::min(nearest, wanted));
  lastSweep_ = sweep;
  lastReach_ = reach;
  return reach;
}

void ThirdPersonCamera::VisitFields(FieldVisitor& v) {
  v.Field("target", target);
  v.Field("targetTag", targetTag);
  v.Field("distance", distance);
  v.Field("zoomDistance", zoomDistance);
  v.Field("zoomButton", zoomButton);
  v.Field("pivotHeight", pivotHeight);
  v.Field("sensitivity", sensitivity);
  v.Field("minPitch", minPitch);
  v.Field("maxPitch", maxPitch);
  v.Field("pitch", pitch);
  v.Field("yaw", yaw);
  v.Field("collisionRadius", collisionRadius);
  v.Field("nearest", nearest);
  v.Field("collisionMask", collisionMask);
}

}  // namespace torvu
