/*
 * On waking, claims the place of newest instance and hands itself to the HUD, through which the
 * objective screen and the spawner read its settings. The HUD must have its own instance by then;
 * otherwise an error is logged and the level stays unregistered.
 */
#include "game/mission/level_manager.h"

#include "engine/core/component_log.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/mission/hud_menu_manager.h"

namespace torvu {

void LevelManager::Awake() {
  ClaimNewest(this);
  if (HudMenuManager* hud = HudMenuManager::Instance()) hud->SetCurrentLevel(this);
  else LogError(this, "found no HUD to register with");
}

void LevelManager::CutSceneCompleted() {
  // Also called for levels without a cut scene, so the list may be empty. A repeated call just
  // switches the same objects off again.
  for (const auto& object : cutSceneObjects)
    if (GameObject* part = object.get()) part->SetActive(false);
}

void LevelManager::VisitFields(FieldVisitor& v) {
  v.Field("levelMode", levelMode);
  v.Field("time", time);
  v.Field("haveCutScene", haveCutScene);
  v.Field("mustWatch", mustWatch);
  v.Field("cutSceneSkipTime", cutSceneSkipTime);
  v.Field("cutSceneObjects", cutSceneObjects);
  v.Field("useMinimap", useMinimap);
  v.Field("levelType", levelType);
  v.Field("playerInsPos", playerInsPos, FieldNeed::Required);
  v.Field("horseInsPositions", horseInsPositions);
  v.Field("companionInsPosition", companionInsPosition);
}

TORVU_COMPONENT(LevelManager) { type.Op("CutSceneCompleted", &LevelManager::CutSceneCompleted); }

}  // namespace torvu
