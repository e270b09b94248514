/*
 * Flies an arrow by casting a ray over each fixed step before moving, so a fast arrow does not
 * pass through thin colliders. A hit ends the flight for good: the shooter's hook runs first, then
 * damage, then the event, and last the arrow is attached to what it struck. Anything in that chain
 * may destroy the collider, so it is checked again between stages.
 */
#include "packages/character/arrow.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "packages/character/character_events.h"
#include "packages/character/damageable.h"
#include "packages/character/shooter.h"

namespace torvu {

TORVU_COMPONENT(Arrow) {}

namespace {
constexpr float kOverlap = 0.05f;

// A null root matches nothing, so an arrow without a shooter can hit anybody.
bool IsWithin(const Transform* t, const Transform* root) {
  for (; root && t; t = t->parent())
    if (t == root) return true;
  return false;
}
}  // namespace

void Arrow::Start() { launched_ = Time::time(); }

void Arrow::FixedUpdate() {
  if (!flying_) return;
  if (Time::time() - launched_ > lifetime) {
    flying_ = false;
    Destroy(gameObject());
    return;
  }
  const float dt = Time::fixedDeltaTime();
  // Gravity goes in before the step is taken, so the ray and the move use the same velocity.
  velocity.y -= gravity * dt;
  const Vector3 from = transform().position();
  const Vector3 step = velocity * dt;
  const Transform* archer = shooter ? &shooter->transform() : nullptr;
  // A little behind and a little ahead, so that a face the last step ended on
  // exactly (where a ray would start inside it) is still met.
  const Vector3 way = step.normalized();
  // At speed 30 and a step of 0.02 s the move is 0.6; the ray starts 0.05 behind and is 0.7 long,
  // ending 0.05 ahead.
  for (const RaycastHit& hit : Physics::RaycastAll(from - way * kOverlap, way, step.magnitude() + 2 * kOverlap, hitMask,
                                                   QueryTriggerInteraction::Ignore)) {
    if (IsWithin(&hit.collider->gameObject()->transform(), archer) ||
        IsWithin(&hit.collider->gameObject()->transform(), &transform()))
      continue;
    HitSomething(hit, way);
    return;
  }
  transform().SetPosition(from + step);
  transform().LookAt(from + step + velocity);
}

void Arrow::HitSomething(const RaycastHit& hit, Vector3 direction) {
  // Cleared first, so later fixed steps leave the stuck arrow alone.
  flying_ = false;
  ArrowHit report{hit, damage, gameObject()};
  if (Shooter* bow = shooter ? shooter->GetComponent<Shooter>() : nullptr) bow->onArrowHit.Raise(report);
  // The hook may have destroyed what was hit; ask again.
  if (hit.collider && hit.collider->IsAlive()) {
    GameObject* struck = hit.collider->gameObject();
    // The damage is read from the report, after the hook. Zero or less skips TakeDamage, yet the
    // hit is still reported below.
    if (IDamageable* target = FindDamageable(struck); target && report.damage > 0)
      target->TakeDamage({report.damage, hit.point, direction, shooter.get()});
    CharacterEvents::ReportProjectileHit(struck);
  }
  // If the struck collider is gone by now, the arrow stays where its last full step left it.
  if (hit.collider && hit.collider->IsAlive()) {
    transform().SetPosition(hit.point);
    transform().SetParent(&hit.collider->gameObject()->transform(), true);
  }
  Destroy(gameObject(), stuckLifetime);
}

void Arrow::VisitFields(FieldVisitor& v) {
  v.Field("velocity", velocity);
  v.Field("damage", damage);
  v.Field("gravity", gravity);
  v.Field("lifetime", lifetime);
  v.Field("stuckLifetime", stuckLifetime);
  v.Field("hitMask", hitMask);
  v.Field("shooter", shooter);
}

}  // namespace torvu
