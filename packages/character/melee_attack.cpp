/*
 * Delivers melee blows for a character and swings the held weapon's model while the blow recovers.
 * A light or heavy attack first settles its numbers from the item in hand or the unarmed fields,
 * then goes through one shared delivery step. That step refuses or starts the recovery, announces
 * the swing, and hurts what the reach and arc take in at that same moment. The model's movement is
 * played afterwards, frame by frame, from the same strike time and recovery, so it has no say in
 * what is hit.
 */
#include "packages/character/melee_attack.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "packages/character/damageable.h"
#include "packages/character/item_manager.h"

namespace torvu {

TORVU_COMPONENT(MeleeAttack) {
  type.Op("Strike", &MeleeAttack::Strike);
  type.Op("HeavyStrike", &MeleeAttack::HeavyStrike);
}

namespace {
constexpr float kDegrees = 180.0f / 3.14159265f;

bool IsWithin(const Transform* t, const Transform* root) {
  for (; t; t = t->parent())
    if (t == root) return true;
  return false;
}
}  // namespace

void MeleeAttack::Awake() { items_ = gameObject()->GetComponent<ItemManager>(); }

MeleeAttack::Blow MeleeAttack::CurrentBlow() const {
  const WeaponItem* weapon = items_ ? items_->weaponInHand() : nullptr;
  if (!weapon) return {unarmedDamage, unarmedReach, unarmedArc, unarmedRecovery};
  return {weapon->damage, weapon->reach, weapon->arc, weapon->recovery};
}

bool MeleeAttack::isRecovering() const { return Time::time() - strikeTime_ < recovery_; }

bool MeleeAttack::Attack() { return Deliver(CurrentBlow(), false); }

bool MeleeAttack::HeavyAttack() {
  Blow blow = CurrentBlow();
  // The blow is a copy, so scaling it leaves the carried item's own numbers alone.
  blow.damage *= heavyDamageFactor;
  blow.recovery *= heavyRecoveryFactor;
  return Deliver(blow, true);
}

bool MeleeAttack::Deliver(Blow blow, bool heavy) {
  // A refused attack changes nothing and raises no event; one that hits nobody still returns true
  // and costs its recovery.
  if (isRecovering() || (items_ && items_->bowInHand())) return false;
  // Time and recovery are set before any event goes out, so a handler that attacks again meets the
  // new recovery.
  strikeTime_ = Time::time();
  recovery_ = blow.recovery;
  onSwing.Raise(heavy, blow.recovery);
  const WeaponItem* weapon = items_ ? items_->weaponInHand() : nullptr;
  swungModel_ = weapon ? weapon->model.get() : nullptr;
  if (swungModel_) modelRest_ = swungModel_->transform().localRotation;
  for (GameObject* struck : StruckBy(blow)) {
    IDamageable* target = FindDamageable(struck);
    target->TakeDamage({blow.damage, struck->transform().position(), transform().forward(), gameObject()});
    onHit.Raise(struck);
  }
  return true;
}

// Each damageable object once, by whichever of its colliders is nearest to hand.
std::vector<GameObject*> MeleeAttack::StruckBy(const Blow& blow) const {
  const Vector3 chest = transform().position() + Vector3::up() * strikeHeight;
  Vector3 facing = transform().forward();
  facing.y = 0;
  facing = facing.normalized();
  std::vector<GameObject*> struck;
  std::vector<IDamageable*> seen;
  for (Collider* collider : Physics::OverlapSphere(chest, blow.reach, targetMask, QueryTriggerInteraction::Ignore)) {
    GameObject* object = collider->gameObject();
    if (IsWithin(&object->transform(), &transform())) continue;
    IDamageable* target = FindDamageable(object);
    if (!target || target->IsDead() || std::find(seen.begin(), seen.end(), target) != seen.end()) continue;
    Vector3 toward = object->transform().position() - chest;
    toward.y = 0;
    // Only the horizontal angle to the object's position counts. With an arc of 100, a target 60
    // degrees off the facing is missed, since each side gets 50. One straight above or below has
    // no direction and passes; the clamp keeps rounding from making acos return NaN.
    const bool inArc = toward.sqrMagnitude() < 1e-6f ||
                       std::acos(Clamp(Vector3::Dot(toward.normalized(), facing), -1.0f, 1.0f)) * kDegrees <= blow.arc / 2;
    if (!inArc) continue;
    // Noted only once the arc test passes, so a target missed through one collider's object can
    // still be struck through another.
    seen.push_back(target);
    struck.push_back(object);
  }
  return struck;
}

void MeleeAttack::Update() {
  if (!swungModel_) return;
  const float progress = recovery_ > 0 ? (Time::time() - strikeTime_) / recovery_ : 1;
  // Runs before the model is dropped, so the last call, at progress 1, puts it back at its rest
  // rotation.
  Swing(Clamp01(progress));
  if (progress >= 1) swungModel_.reset();
}

// Raised back, brought down through the arc, and home again.
void MeleeAttack::Swing(float progress) {
  // With a swingAngle of 100 the angle goes from -40 at the start to 60 halfway, then back to 0.
  const float angle = progress < 0.5f ? -swingAngle * 0.4f + swingAngle * 2 * progress
                                      : swingAngle * 0.6f * (1 - (progress - 0.5f) * 2);
  swungModel_->transform().localRotation = modelRest_ * Quaternion::AngleAxis(angle, Vector3::right());
}

void MeleeAttack::VisitFields(FieldVisitor& v) {
  v.Field("strikeHeight", strikeHeight);
  v.Field("unarmedDamage", unarmedDamage);
  v.Field("unarmedReach", unarmedReach);
  v.Field("unarmedArc", unarmedArc);
  v.Field("unarmedRecovery", unarmedRecovery);
  v.Field("heavyDamageFactor", heavyDamageFactor);
  v.Field("heavyRecoveryFactor", heavyRecoveryFactor);
  v.Field("swingAngle", swingAngle);
  v.Field("targetMask", targetMask);
}

}  // namespace torvu
