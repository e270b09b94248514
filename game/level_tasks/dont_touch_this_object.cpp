/*
 * Calls LoseMissionAfter when a collider that passes IsPlayer leaves the trigger; other colliders
 * are ignored.
 */
#include "game/level_tasks/dont_touch_this_object.h"

#include "engine/scene/registry.h"
#include "game/level_tasks/mission_outcome.h"

namespace torvu {

void DontTouchThisObject::OnTriggerExit(Collider* other) {
  if (IsPlayer(other)) LoseMissionAfter(this, kResultDelay);
}

TORVU_COMPONENT(DontTouchThisObject) {}

}  // namespace torvu
