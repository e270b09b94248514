/*
 * Entry by a collider tagged "Player" is the one event that counts here; OnTriggerEnter ignores
 * the others and hands over to WakeEnemy, which writes the zone's four sense settings into the
 * enemy's CharacterAI.
 */
#include "game/stealth/v_active_enemy_from_stealth.h"

#include "engine/core/component_log.h"
#include "engine/physics/collider.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "packages/ai/character_ai.h"

namespace torvu {

void vActiveEnemyFromStealth::OnTriggerEnter(Collider* other) {
  if (!other || !other->gameObject()->CompareTag("Player")) return;
  WakeEnemy();
}

// A missing reference is logged and the remaining steps still run. A zone with no enemy set
// therefore still removes the stealth trigger and is used up by the last line.
void vActiveEnemyFromStealth::WakeEnemy() {
  if (GameObject* trigger = stealthTrigger.get()) trigger->SetActive(false);
  else LogError(this, "no stealth trigger to switch off (stealthTrigger)");
  if (CharacterAI* ai = characterAI.get()) {
    ai->SetFieldOfView(fieldOfView);
    ai->SetMaxDetectDistance(maxDetectDistance);
    ai->SetMinDetectDistance(minDetectDistance);
    ai->SetDistanceToLostTarget(distanceToLostTarget);
  } else {
    LogError(this, "no enemy to wake (characterAI)");
  }
  gameObject()->SetActive(false);
}

void vActiveEnemyFromStealth::VisitFields(FieldVisitor& v) {
  v.Field("stealthTrigger", stealthTrigger);
  v.Field("fieldOfView", fieldOfView);
  v.Field("maxDetectDistance", maxDetectDistance);
  v.Field("minDetectDistance", minDetectDistance);
  v.Field("distanceToLostTarget", distanceToLostTarget);
  v.Field("characterAI", characterAI);
}

TORVU_COMPONENT(vActiveEnemyFromStealth) {}

}  // namespace torvu
