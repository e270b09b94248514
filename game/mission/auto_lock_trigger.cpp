/*
 * Turns the player's automatic targeting on at entry and schedules turning it off at exit. Both
 * handlers ignore colliders that do not lead to a player's LockOn, and lockOn_ carries the one
 * found to the delayed SwitchOff.
 */
#include "game/mission/auto_lock_trigger.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "packages/character/lock_on.h"

namespace torvu {

LockOn* AutoLockTrigger::PlayersLockOn(Collider* other) {
  // The tag must be on the collider's own object, while the LockOn is searched for up its parents.
  if (!other || !other->gameObject()->CompareTag("Player")) return nullptr;
  return other->gameObject()->GetComponentInParent<LockOn>();
}

void AutoLockTrigger::OnTriggerEnter(Collider* other) {
  if (isUsed) return;
  LockOn* lockOn = PlayersLockOn(other);
  if (!lockOn) return;
  // Without this, a player who leaves at 1.0 s and returns at 1.3 s would lose targeting at 1.5 s
  // while inside.
  CancelInvoke(&AutoLockTrigger::SwitchOff);
  lockOn_ = lockOn;
  lockOn->AutoTargetingOn();
}

void AutoLockTrigger::OnTriggerExit(Collider* other) {
  if (isUsed) return;
  LockOn* lockOn = PlayersLockOn(other);
  if (!lockOn) return;
  lockOn_ = lockOn;
  Invoke(&AutoLockTrigger::SwitchOff, kOffDelay);
}

void AutoLockTrigger::SwitchOff() {
  if (LockOn* lockOn = lockOn_.get()) lockOn->AutoTargetingOff();
}

void AutoLockTrigger::VisitFields(FieldVisitor& v) { v.Field("isUsed", isUsed); }

TORVU_COMPONENT(AutoLockTrigger) {}

}  // namespace torvu
