/*
 * Hands a capsule's radius, height and axis on as a ColliderShape, after Shape has corrected
 * unusable values in the fields themselves, so that the next call finds them valid and does not
 * log again.
 */
#include "engine/physics/capsule_collider.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"

namespace torvu {

TORVU_COMPONENT(CapsuleCollider) {}

ColliderShape CapsuleCollider::Shape() {
  radius = PositiveSize(radius, "radius");
  height = PositiveSize(height, "height");
  // Building the shape uses the axis to pick scale components, so 3 or -1 becomes 1, upright.
  if (direction < 0 || direction > 2) {
    Log::Error("physics: CapsuleCollider on '" + World::PathOf(gameObject()) + "' has direction " +
               std::to_string(direction) + " (0 x, 1 y, 2 z); using 1");
    direction = 1;
  }
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Capsule;
  shape.radius = radius;
  shape.height = height;
  shape.direction = direction;
  return shape;
}

void CapsuleCollider::VisitFields(FieldVisitor& v) {
  Collider::VisitFields(v);
  v.Field("radius", radius);
  v.Field("height", height);
  v.Field("direction", direction);
}

}  // namespace torvu
