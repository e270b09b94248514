/*
 * Turns a box collider's full extents into a ColliderShape, first writing any extent that is not
 * positive back as the smallest size, so field and shape agree.
 */
#include "engine/physics/box_collider.h"

#include "engine/core/game_object.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"

namespace torvu {

TORVU_COMPONENT(BoxCollider) {}

ColliderShape BoxCollider::Shape() {
  size = {PositiveSize(size.x, "size.x"), PositiveSize(size.y, "size.y"), PositiveSize(size.z, "size.z")};
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Box;
  shape.size = size;
  return shape;
}

void BoxCollider::VisitFields(FieldVisitor& v) {
  Collider::VisitFields(v);
  v.Field("size", size);
}

}  // namespace torvu
