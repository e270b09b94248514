/*
 * Tests the space behind the target once per call and turns the result into the position the
 * camera should aim for. The mode picks the test: a ray, whose hit point then places the camera,
 * or a trigger volume moved along with the target, which only sets the flag. Both tests go through
 * IsHit, and isColliderHit keeps the latest answer for others to read.
 */
#include "game/camera/camera_bumper.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/scene/field_visitor.h"
#include "game/camera/bumper_detection_trigger.h"

namespace torvu {

Vector3 CameraBumper::UpdatePosition(const Transform& argTarget, const Transform& /*argCamera*/,
                                     Vector3 argWantedPosition, float argT) {
  isColliderHit = IsHit(argTarget);
  if (!isColliderHit) return argWantedPosition;
  // A trigger volume says only that something is there, not where: the
  // camera keeps to where it wants to be.
  if (collisionType == CollisionType::Collider) return argWantedPosition;
  Vector3 p = hit.point;
  // With a hit at y 2, newCameraHeight 1, a wanted height of 5 and argT 0.25, from is 3 and y is 3
  // + 2 * 0.25 = 3.5. An argT of 1 or more gives the wanted height itself.
  float from = p.y + newCameraHeight;
  float y = from + (argWantedPosition.y - from) * Clamp01(argT);
  return {p.x, y, p.z};
}

bool CameraBumper::IsHit(const Transform& target) {
  switch (collisionType) {
    case CollisionType::None: return false;
    case CollisionType::Raycast: return RayHits(target);
    case CollisionType::Collider: return VolumeOverlaps(target);
  }
  return false;
}

bool CameraBumper::RayHits(const Transform& target) {
  RaycastHit found;
  bool any = Physics::Raycast(target.TransformPoint(offset), -target.forward(), &found, distanceCheck);
  Transform* struck = any ? found.transform() : nullptr;
  found.collider = nullptr;  // not kept beyond this call
  // Stored on a miss too, so the previous frame's contact doesn't linger in hit.
  hit = found;
  // The ray may strike the target's own collider; that is no obstacle.
  return struck && struck != &target;
}

bool CameraBumper::VolumeOverlaps(const Transform& target) {
  GameObject* volume = ourBumper.get();
  BumperDetectionTrigger* detector = ourDetectionTrigger.get();
  if (!volume || !detector) {
    if (!missingVolumeReported_)
      Log::Error("SmoothCameraAdvanced: the bumper has no trigger volume (ourBumper, ourDetectionTrigger); "
                 "nothing is bumped against");
    // Set once and not cleared here, so a missing volume is logged once rather than every frame.
    missingVolumeReported_ = true;
    return false;
  }
  volume->transform().SetPosition(target.position() + offset - target.forward());
  // Handed over before each question, so changes made through AddIgnore and RemoveIgnore count in
  // the same call.
  detector->SetIgnores(ourIgnores, ourIgnoreTypes);
  return detector->IsOverlapping();
}

void CameraBumper::AddIgnore(GameObject* object) {
  if (!object) return;
  for (const Ref<GameObject>& kept : ourIgnores)
    if (kept.get() == object) return;
  ourIgnores.emplace_back(object);
}

void CameraBumper::RemoveIgnore(GameObject* object) {
  // Empty references go as well, which keeps the list from growing with objects that no longer
  // exist.
  std::erase_if(ourIgnores, [object](const Ref<GameObject>& kept) { return !kept || kept.get() == object; });
}

void CameraBumper::VisitFields(FieldVisitor& v) {
  v.Field("isColliderHit", isColliderHit);
  v.Field("ourBumper", ourBumper);
  v.Field("ourDetectionTrigger", ourDetectionTrigger);
  v.Field("collisionType", collisionType);
  v.Field("distanceCheck", distanceCheck);
  v.Field("newCameraHeight", newCameraHeight);
  v.Field("offset", offset);
  v.Field("ourIgnores", ourIgnores);
  v.Field("ourIgnoreTypes", ourIgnoreTypes);
}

}  // namespace torvu
