/*
 * Ends the mission as ForbiddenZoneLeft when the player leaves this trigger; anything else leaving
 * is ignored.
 */
#include "game/level_tasks/dont_touch_this_object.h"

#include "engine/scene/registry.h"
#include "game/level_tasks/zone_helpers.h"
#include "game/mission/mission_ending.h"

namespace torvu {

void DontTouchThisObject::OnTriggerExit(Collider* other) {
  if (IsPlayer(other)) EndMission(MissionEnding::ForbiddenZoneLeft, this);
}

TORVU_COMPONENT(DontTouchThisObject) {}

}  // namespace torvu
