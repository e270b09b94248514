/*
 * Works out the world height of a water surface from the object's box collider, or from its
 * position without one.
 */
#include "packages/character/water_zone.h"

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/registry.h"

namespace torvu {

TORVU_COMPONENT(WaterZone) {}

float WaterZone::surfaceHeight() const {
  const Transform& t = transform();
  const BoxCollider* box = gameObject()->GetComponent<BoxCollider>();
  if (!box) return t.position().y;
  // Half the box height is added in local space, so the transform's scale applies to it.
  return t.TransformPoint(box->center + Vector3{0, box->size.y / 2, 0}).y;
}

}  // namespace torvu
