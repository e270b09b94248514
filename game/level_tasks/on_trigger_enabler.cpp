/*
 * When the player comes in, one list of objects is switched on and then the other off, so an
 * object in both lists ends up off.
 */
#include "game/level_tasks/on_trigger_enabler.h"

#include "engine/physics/collider.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/core/player_prefs_manager.h"
#include "game/level_tasks/zone_helpers.h"

namespace torvu {

void OnTriggerEnabler::OnTriggerEnter(Collider* other) {
  if (!IsPlayer(other)) return;
  SetAllActive(enableObj, true);
  SetAllActive(disbaleObj, false);
  // This switches off the object that holds the entering collider, which may be a child of the
  // tagged one or the mount that carries it.
  if (PlayerPrefsManager::GetCurrentLevelOfStoryOne() == 19) other->gameObject()->SetActive(false);
}

void OnTriggerEnabler::VisitFields(FieldVisitor& v) {
  v.Field("enableObj", enableObj);
  v.Field("disbaleObj", disbaleObj);
}

TORVU_COMPONENT(OnTriggerEnabler) {}

}  // namespace torvu
