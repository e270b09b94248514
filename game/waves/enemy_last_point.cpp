#include "game/waves/enemy_last_point.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/scene/registry.h"
#include "game/mission/mission_ending.h"
#include "game/waves/hit_body.h"

namespace torvu {

void EnemyLastPoint::OnTriggerEnter(Collider* other) {
  if (other && other->gameObject()->GetComponent<HitBody>()) BaseReached();
}

void EnemyLastPoint::Update() {
  if (Input::GetKeyDown(KeyCode::Q)) BaseReached();
}

// An enemy has three zones and the waves keep coming: only the first arrival
// asks to end the mission (a mission already ended, by the player's death
// say, keeps its ending).
void EnemyLastPoint::BaseReached() {
  if (reached_) return;
  reached_ = true;
  Log::Debug("defend the base: an enemy reached the base");
  EndMission(MissionEnding::BaseReached, this);
}

TORVU_COMPONENT(EnemyLastPoint) {}

}  // namespace torvu
