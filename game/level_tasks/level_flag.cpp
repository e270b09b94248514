/*
 * Start hides the flag's mesh, and the player's entry then switches the linked objects and, for a
 * check point, decides whether the mission is won.
 */
#include "game/level_tasks/level_flag.h"

#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/level_tasks/zone_helpers.h"
#include "game/mission/mission_ending.h"

namespace torvu {

void LevelFlag::Start() {
  MeshRenderer* mesh = gameObject()->GetComponent<MeshRenderer>();
  if (!mesh) mesh = gameObject()->GetComponentInChildren<MeshRenderer>(true);
  if (mesh) mesh->SetEnabled(false);
}

void LevelFlag::OnTriggerEnter(Collider* other) {
  if (!IsPlayer(other)) return;
  SetAllActive(enableNextObj, true);
  SetAllActive(disableNextObj, false);
  if (!checkPoints) return;
  // Untagged before the search so this flag cannot count itself: with two flags, the first still
  // finds one and the second finds none and wins.
  gameObject()->tag = "Untagged";
  gameObject()->SetActive(false);
  if (GameObject::FindGameObjectsWithTag("Flag").empty()) EndMission(MissionEnding::LastFlagReached, this);
}

void LevelFlag::VisitFields(FieldVisitor& v) {
  v.Field("enableNextObj", enableNextObj);
  v.Field("disableNextObj", disableNextObj);
  v.Field("checkPoints", checkPoints);
}

TORVU_COMPONENT(LevelFlag) {}

}  // namespace torvu
