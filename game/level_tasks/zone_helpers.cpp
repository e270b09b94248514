#include "game/level_tasks/mission_outcome.h"

#include "engine/core/component_log.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "game/core/constants.h"
#include "game/mission/hud_menu_manager.h"

namespace torvu {

namespace {
// The first ending stands: the mission is over (which stops its clock), and a
// zone left or reached while the result screen is on its way changes nothing.
void EndMissionAfter(const Component* zone, bool won, float delay) {
  if (Constants::isGameOver) {
    Log::Debug(LogPrefix(zone) + ": the mission is over already");
    return;
  }
  Constants::isGameOver = true;
  Constants::isPlayerWin = won;
  Constants::isLevelMode = true;
  if (HudMenuManager* hud = HudMenuManager::Instance()) hud->GameOver(delay);
  else LogError(zone, "found no HUD to open the result screen");
}
}  // namespace

void WinMissionAfter(const Component* zone, float delay) { EndMissionAfter(zone, true, delay); }
void LoseMissionAfter(const Component* zone, float delay) { EndMissionAfter(zone, false, delay); }

void SetAllActive(const std::vector<Ref<GameObject>>& objects, bool active) {
  for (const auto& object : objects)
    if (GameObject* o = object.get()) o->SetActive(active);
}

bool IsPlayer(const Collider* other) { return other && other->gameObject()->CompareTag("Player"); }

}  // namespace torvu
