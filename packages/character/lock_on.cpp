/*
 * Chooses a living tagged object in view, holds it while it stays valid, and points the motor at
 * it. Each update first drops a target that no longer qualifies, then looks for another if
 * automatic targeting is on, and finally passes the direction to the motor. Gaining and losing a
 * target both go through Take and Release, which keep the lock state and the events paired.
 */
#include "packages/character/lock_on.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "packages/character/character_motor.h"
#include "packages/character/damageable.h"
#include "packages/character/player_events.h"

namespace torvu {

TORVU_COMPONENT(LockOn) {
  type.Op("LockOnTarget", &LockOn::LockOnTarget);
  type.Op("Release", &LockOn::Release);
  type.Op("ToggleLockOn", &LockOn::ToggleLockOn);
  type.Op("AutoTargetingOn", &LockOn::AutoTargetingOn);
  type.Op("AutoTargetingOff", &LockOn::AutoTargetingOff);
}

namespace {
constexpr float kDegrees = 180.0f / 3.14159265f;

// An object with no damageable component on itself or its parents counts as not alive, so it can't
// be targeted.
bool Alive(GameObject* object) {
  IDamageable* health = FindDamageable(object);
  return health && !health->IsDead();
}
}  // namespace

GameObject* LockOn::FindTarget() const {
  const Vector3 eye = transform().position();
  Vector3 facing = view ? view->transform().forward() : transform().forward();
  facing.y = 0;
  facing = facing.normalized();
  GameObject* best = nullptr;
  // Starts at the full range and shrinks to each accepted candidate's distance, so the last one
  // accepted is the nearest.
  float bestDistance = range;
  for (GameObject* candidate : GameObject::FindGameObjectsWithTag(targetTag)) {
    if (candidate == gameObject() || !candidate->activeInHierarchy() || !Alive(candidate)) continue;
    Vector3 toward = candidate->transform().position() - eye;
    const float distance = toward.magnitude();
    // Distance is measured with height included, but the angle is taken on the flat, so a target
    // uphill isn't rejected for its elevation.
    toward.y = 0;
    if (distance > bestDistance) continue;
    const float off = std::acos(Clamp(Vector3::Dot(toward.normalized(), facing), -1.0f, 1.0f)) * kDegrees;
    // The angle is measured from the centre line, hence the half: 140 degrees allows 70 to either
    // side. A candidate straight above or below has no flat direction and skips the test.
    if (toward.sqrMagnitude() > 1e-6f && off > viewAngle / 2) continue;
    best = candidate;
    bestDistance = distance;
  }
  return best;
}

bool LockOn::Keeps(GameObject* candidate) const {
  // The view cone isn't checked here, so turning away keeps the lock. With range 15 and slack 1.2
  // a target is taken within 15 and kept to 18, which stops flicker at the edge.
  return candidate && candidate->activeInHierarchy() && Alive(candidate) &&
         Vector3::Distance(candidate->transform().position(), transform().position()) <= range * keepSlack;
}

void LockOn::Take(GameObject* candidate) {
  target_ = candidate;
  locked_ = true;
  onTargetGained.Raise(candidate);
  PlayerEvents::Report(gameObject(), PlayerEvents::onLockOnTargetGained());
}

bool LockOn::TryLockOn() {
  GameObject* best = FindTarget();
  if (!best) return false;
  // Finding the present target again succeeds without raising events; a different one releases the
  // old lock first.
  if (best != target_.get()) {
    Release();
    Take(best);
  }
  return true;
}

void LockOn::Release() {
  if (!locked_) return;
  locked_ = false;
  target_.reset();
  // A zero facing hands turning back to the motor, which would otherwise keep the last direction
  // given.
  if (auto* motor = gameObject()->GetComponent<CharacterMotor>()) motor->SetFacing({});
  onTargetLost.Raise();
  PlayerEvents::Report(gameObject(), PlayerEvents::onLockOnTargetLost());
}

void LockOn::ToggleLockOn() {
  if (locked_) Release();
  else TryLockOn();
}

void LockOn::AutoTargetingOn() { autoTargeting = true; }

void LockOn::AutoTargetingOff() {
  autoTargeting = false;
  Release();
}

void LockOn::Update() {
  if (locked_ && !Keeps(target_.get())) Release();
  if (!locked_ && autoTargeting) TryLockOn();
  FaceTarget();
}

void LockOn::FaceTarget() {
  auto* motor = gameObject()->GetComponent<CharacterMotor>();
  if (!motor || !target_) return;
  motor->SetFacing(target_->transform().position() - transform().position());
}

void LockOn::OnDisable() { Release(); }

void LockOn::VisitFields(FieldVisitor& v) {
  v.Field("range", range);
  v.Field("viewAngle", viewAngle);
  v.Field("keepSlack", keepSlack);
  v.Field("targetTag", targetTag);
  v.Field("autoTargeting", autoTargeting);
  v.Field("view", view);
}

}  // namespace torvu
