/*
 * Works out where a climber hangs from the ladder's own transform, with the height given by the
 * caller and not clamped here.
 */
#include "packages/character/ladder.h"

#include "engine/core/transform.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"

namespace torvu {

TORVU_COMPONENT(Ladder) {}

float Ladder::topHeight() const { return transform().position().y + height; }

Vector3 Ladder::outward() const {
  Vector3 forward = transform().forward();
  forward.y = 0;
  // A ladder facing straight up or down has no horizontal direction to normalize, so the world's
  // forward stands in.
  return forward.sqrMagnitude() > 1e-6f ? forward.normalized() : Vector3::forward();
}

Vector3 Ladder::ClimbPoint(float y) const {
  Vector3 point = transform().position() + outward() * standOff;
  point.y = y;
  return point;
}

void Ladder::VisitFields(FieldVisitor& v) {
  v.Field("height", height);
  v.Field("standOff", standOff);
}

}  // namespace torvu
