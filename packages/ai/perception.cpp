/*
 * Answers two questions from positions, facing and physics rays: whether a character notices a
 * target now, and whether it keeps one it has. Noticing runs the cheap distance and angle tests
 * first and casts rays only when they pass. Nothing is remembered between calls, so the caller
 * holds the target.
 */
#include "packages/ai/perception.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/field_visitor.h"
#include "packages/character/damageable.h"

namespace torvu {

namespace {

constexpr float kDegrees = 57.2957795f;

// A collider of some character (one with health) rather than of the level.
bool BelongsToACharacter(const Collider& collider) {
  // Climbs from the collider's own object to the root, so a collider on a child of the character
  // counts too.
  for (const Transform* t = &collider.gameObject()->transform(); t; t = t->parent())
    if (t->gameObject()->GetComponent<IDamageable>()) return true;
  return false;
}

float FlatAngleBetween(Vector3 a, Vector3 b) {
  a.y = 0;
  b.y = 0;
  const float lengths = a.magnitude() * b.magnitude();
  // With no horizontal direction, as when the target is straight overhead, the angle counts as
  // zero: dead ahead.
  if (lengths < 1e-6f) return 0;
  // Rounding can push the ratio just past 1, where acos gives NaN; hence the clamp.
  return std::acos(Clamp(Vector3::Dot(a, b) / lengths, -1.0f, 1.0f)) * kDegrees;
}

}  // namespace

bool Perception::Detects(const Transform& self, const Transform& target) const {
  const Vector3 toTarget = target.position() - self.position();
  const float distance = toTarget.magnitude();
  if (distance <= minDetectDistance) return true;
  if (distance > maxDetectDistance) return false;
  // Half the cone lies on each side: at 120 degrees, a target 45 off passes and one 75 off fails.
  if (FlatAngleBetween(self.forward(), toTarget) > static_cast<float>(fieldOfView) * 0.5f) return false;
  return LineOfSight(self, target);
}

bool Perception::Keeps(const Transform& self, const Transform& target) const {
  return Vector3::Distance(self.position(), target.position()) <= distanceToLostTarget;
}

bool Perception::LineOfSight(const Transform& self, const Transform& target) const {
  const Vector3 eyes{0, eyeHeight, 0};
  const Vector3 from = self.position() + eyes, to = target.position() + eyes;
  const Vector3 along = to - from;
  const float length = along.magnitude();
  if (length < 1e-4f) return true;
  for (const RaycastHit& hit :
       Physics::RaycastAll(from, along / length, length, Physics::AllLayers, QueryTriggerInteraction::Ignore))
    if (!BelongsToACharacter(*hit.collider)) return false;
  return true;
}

void Perception::VisitFields(FieldVisitor& v) {
  v.Field("fieldOfView", fieldOfView);
  v.Field("maxDetectDistance", maxDetectDistance);
  v.Field("minDetectDistance", minDetectDistance);
  v.Field("distanceToLostTarget", distanceToLostTarget);
  v.Field("eyeHeight", eyeHeight);
}

}  // namespace torvu
