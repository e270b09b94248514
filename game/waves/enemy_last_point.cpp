#include "game/waves/enemy_last_point.h"

#include "engine/core/component_log.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/scene/registry.h"
#include "game/core/constants.h"
#include "game/mission/hud_menu_manager.h"
#include "game/waves/hit_body.h"
#include "packages/character/character_events.h"

namespace torvu {
namespace {
constexpr float kResultDelay = 1;
}

void EnemyLastPoint::OnEnable() { CharacterEvents::onPlayerDied().Add(this, &EnemyLastPoint::PlayerDied); }

void EnemyLastPoint::OnDisable() { CharacterEvents::onPlayerDied().Remove(this, &EnemyLastPoint::PlayerDied); }

void EnemyLastPoint::OnTriggerEnter(Collider* other) {
  if (other && other->gameObject()->GetComponent<HitBody>()) BaseReached();
}

void EnemyLastPoint::Update() {
  if (Input::GetKeyDown(KeyCode::Q)) BaseReached();
}

// An enemy has three zones and the waves keep coming: only the first arrival
// counts. A mission already lost by the player's death stays lost rather than
// being paid as a defence.
void EnemyLastPoint::BaseReached() {
  if (reached_ || closed_) return;
  reached_ = true;
  Log::Debug("defend the base: an enemy reached the base");
  Constants::isDefendBaseMode = true;
  Constants::isPlayerWin = true;
  if (HudMenuManager* hud = HudMenuManager::Instance()) hud->GameOver(kResultDelay);
  else LogError(this, "found no HUD to open the result screen");
}

TORVU_COMPONENT(EnemyLastPoint) {}

}  // namespace torvu
