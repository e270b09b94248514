#pragma once
// Keeps the follow camera out of walls: it looks behind the target (a ray, or
// a trigger volume) and, when something is there, brings the camera in to it.
#include <span>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/enum_names.h"

namespace torvu {

class BumperDetectionTrigger;
class FieldVisitor;
class Transform;

enum class CollisionType { None = 0, Raycast = 1, Collider = 2 };

inline constexpr EnumName<CollisionType> kCollisionTypeNames[] = {
    {CollisionType::None, "None"}, {CollisionType::Raycast, "Raycast"}, {CollisionType::Collider, "Collider"}};
constexpr std::span<const EnumName<CollisionType>> EnumNames(CollisionType) { return kCollisionTypeNames; }

class CameraBumper {
 public:
  // The last ray's hit; only its point, normal and distance are kept from one
  // frame to the next (the collider it names may be gone by then).
  RaycastHit hit;
  bool isColliderHit = false;
  Ref<GameObject> ourBumper;  // Collider mode: the object holding the trigger volume
  Ref<BumperDetectionTrigger> ourDetectionTrigger;
  CollisionType collisionType = CollisionType::Raycast;
  float distanceCheck = 2.5f;
  float newCameraHeight = 1;
  Vector3 offset;  // in the target's own frame
  std::vector<Ref<GameObject>> ourIgnores;
  std::vector<std::string> ourIgnoreTypes;  // component type names

  // Where the camera should aim for this frame: `argWantedPosition` while
  // nothing stands behind the target; else the point hit, at a height eased
  // from just above the hit towards the wanted one by `argT`.
  Vector3 UpdatePosition(const Transform& argTarget, const Transform& argCamera, Vector3 argWantedPosition,
                         float argT);

  void AddIgnore(GameObject* object);
  void RemoveIgnore(GameObject* object);

  void VisitFields(FieldVisitor& v);

 private:
  bool IsHit(const Transform& target);
  bool RayHits(const Transform& target);
  bool VolumeOverlaps(const Transform& target);
  bool missingVolumeReported_ = false;
};

}  // namespace torvu
