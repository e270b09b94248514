/*
 * Keeps the list of enemies still standing and turns reported deaths into an ending. An enemy's
 * report passes a mode check, is struck off the list, counted and shown on the HUD; once the list
 * is empty the mission is ended and onEnemyDead raised. A companion's or the player's death goes
 * straight to the HUD's LevelFail. The lists are filled from outside through AddEnemy and
 * AddCompanion, and enemies have to be listed before the first kill arrives, since an empty list
 * reads as all of them dead.
 */
#include "game/waves/enemy_manager.h"

#include <algorithm>

#include "engine/core/component_log.h"
#include "engine/core/run_values.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/core/mode_rules.h"
#include "game/core/player_prefs_manager.h"
#include "game/mission/hud_menu_manager.h"
#include "game/mission/kill_counter.h"
#include "game/mission/mission_ending.h"
#include "packages/character/character_events.h"

namespace torvu {
namespace {

struct EnemyDeadEvent {
  Event<> event;
};

bool Holds(const std::vector<Ref<GameObject>>& list, const GameObject* object) {
  return std::any_of(list.begin(), list.end(), [object](const Ref<GameObject>& entry) { return entry.get() == object; });
}

// A character is listed once, however often it is added.
void Append(std::vector<Ref<GameObject>>& list, GameObject* object) {
  // Null is dropped too. A second entry for the same enemy would outlast EnemyKilled, which erases
  // one entry per death, and so hold up the win.
  if (object && !Holds(list, object)) list.emplace_back(object);
}

}  // namespace

Event<>& EnemyManager::onEnemyDead() { return RunValue<EnemyDeadEvent>().event; }

void EnemyManager::AddEnemy(GameObject* enemy) { Append(currentEnemies, enemy); }

void EnemyManager::AddCompanion(GameObject* companion) { Append(currentCompanion, companion); }

void EnemyManager::EnemyKilled(GameObject* enemy) {
  // A null enemy must match nothing: an entry whose object is gone also gives null from get() and
  // would be counted as a kill.
  auto listed = std::find_if(currentEnemies.begin(), currentEnemies.end(),
                             [enemy](const Ref<GameObject>& entry) { return enemy && entry.get() == enemy; });
  if (listed != currentEnemies.end()) {
    currentEnemies.erase(listed);
    PlayerPrefsManager::SetTotalEnemyKilled(1);
    ShowKills(++killed_);
  }
  // The check also runs for an unlisted enemy. With two listed, one gone unreported and the other
  // killed, the erase leaves one dead entry, the pruning leaves none, and the mission is won.
  if (AnyEnemyLeft()) return;
  // With checkPoints set the mission goes on, yet onEnemyDead is still raised below.
  if (!checkPoints) EndMission(MissionEnding::AllEnemiesKilled, this);
  if (!onEnemyDead().empty()) onEnemyDead().Raise();
}

void EnemyManager::ShowKills(int kills) {
  HudMenuManager* hud = HudMenuManager::Instance();
  if (KillCounter* count = hud ? hud->enemyTotalKillCount.get() : nullptr) count->SetCounter(kills);
}

// An enemy that went without being reported dead can never be killed; it no
// longer stands between the player and the win.
bool EnemyManager::AnyEnemyLeft() {
  std::erase_if(currentEnemies, [](const Ref<GameObject>& entry) { return !entry.get(); });
  return !currentEnemies.empty();
}

// The argument is unused: any companion's death fails the mission, listed or not.
void EnemyManager::CompanionKilled(GameObject* /*companion*/) {
  if (HudMenuManager* hud = HudMenuManager::Instance()) hud->LevelFail();
  else LogError(this, "found no HUD to fail the mission through");
}

void EnemyManager::PlayerKilled() {
  if (HudMenuManager* hud = HudMenuManager::Instance()) hud->LevelFail();
  else LogError(this, "found no HUD to fail the mission through");
}

// Only a mode that keeps the enemy list counts its enemies; in the others none register.
void EnemyManager::ReportedEnemyDied(GameObject* enemy) {
  if (CurrentModeRules().keepsEnemyList) EnemyKilled(enemy);
}

void EnemyManager::OnEnable() {
  // Bound to ReportedEnemyDied, so the mode check applies to reports but not to direct calls of
  // EnemyKilled.
  CharacterEvents::onEnemyDied().Add(this, &EnemyManager::ReportedEnemyDied);
  CharacterEvents::onCompanionDied().Add(this, &EnemyManager::CompanionKilled);
  CharacterEvents::onPlayerDied().Add(this, &EnemyManager::PlayerKilled);
}

void EnemyManager::OnDisable() {
  CharacterEvents::onEnemyDied().Remove(this, &EnemyManager::ReportedEnemyDied);
  CharacterEvents::onCompanionDied().Remove(this, &EnemyManager::CompanionKilled);
  CharacterEvents::onPlayerDied().Remove(this, &EnemyManager::PlayerKilled);
}

void EnemyManager::VisitFields(FieldVisitor& v) {
  v.Field("currentEnemies", currentEnemies);
  v.Field("currentCompanion", currentCompanion);
  v.Field("checkPoints", checkPoints);
}

TORVU_COMPONENT(EnemyManager) {
  using E = EnemyManager;
  type.Op("AddEnemy", &E::AddEnemy)
      .Op("AddCompanion", &E::AddCompanion)
      .Op("EnemyKilled", &E::EnemyKilled)
      .Op("CompanionKilled", &E::CompanionKilled)
      .Op("PlayerKilled", &E::PlayerKilled);
}

}  // namespace torvu
