/*
 * Describes a ball to the physics code: the radius passes through PositiveSize, is stored back,
 * and is reported as a sphere shape and visited as a field.
 */
#include "engine/physics/sphere_collider.h"

#include "engine/core/game_object.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"

namespace torvu {

TORVU_COMPONENT(SphereCollider) {}

ColliderShape SphereCollider::Shape() {
  radius = PositiveSize(radius, "radius");
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Sphere;
  shape.radius = radius;
  return shape;
}

void SphereCollider::VisitFields(FieldVisitor& v) {
  Collider::VisitFields(v);
  v.Field("radius", radius);
}

}  // namespace torvu
