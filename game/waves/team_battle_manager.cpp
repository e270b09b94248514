/*
 * Counts down a list of enemy fighters and ends the mission when it runs out. Start fills the list
 * from the children of enemyTeam, and each reported enemy death then goes to EnemyKilled, which
 * strikes the fighter off and updates the counts. The flag listed_ joins the two steps: it is set
 * only if a fighter was found, so a list that was empty from the start never counts as a win.
 */
#include "game/waves/team_battle_manager.h"

#include <algorithm>

#include "engine/core/component_log.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/core/player_prefs_manager.h"
#include "game/mission/mission_ending.h"
#include "game/waves/hud_notes.h"
#include "packages/character/character_events.h"
#include "packages/character/damageable.h"

namespace torvu {
namespace {

// The fighter must not be null. One without an IDamageable is not standing, however active it is.
bool Standing(GameObject* fighter) {
  const IDamageable* health = FindDamageable(fighter);
  return fighter->activeInHierarchy() && health && !health->IsDead();
}

}  // namespace

void TeamBattleManager::OnEnable() { CharacterEvents::onEnemyDied().Add(this, &TeamBattleManager::EnemyKilled); }

void TeamBattleManager::OnDisable() { CharacterEvents::onEnemyDied().Remove(this, &TeamBattleManager::EnemyKilled); }

void TeamBattleManager::Start() { ListEnemyTeam(); }

void TeamBattleManager::ListEnemyTeam() {
  enemiesStanding.clear();
  GameObject* team = enemyTeam.get();
  if (!team) {
    LogError(this, "has no enemy team: the battle cannot be won");
    return;
  }
  // Only direct children are looked at. Of four children, three tagged "Enemy" and one of those
  // inactive, two are listed.
  for (const Transform* child : team->transform().children()) {
    GameObject* fighter = child->gameObject();
    if (fighter->CompareTag("Enemy") && Standing(fighter)) enemiesStanding.emplace_back(fighter);
  }
  if (enemiesStanding.empty()) LogError(this, "finds no fighter standing in its enemy team " + team->name);
  else listed_ = true;
}

// A fighter that went without being reported dead no longer stands between
// the band and the win.
void TeamBattleManager::EnemyKilled(GameObject* enemy) {
  auto listed = std::find_if(enemiesStanding.begin(), enemiesStanding.end(),
                             [enemy](const Ref<GameObject>& entry) { return enemy && entry.get() == enemy; });
  // A fighter outside the list, or one reported a second time, adds nothing to the counts.
  if (listed != enemiesStanding.end()) {
    enemiesStanding.erase(listed);
    ++enemiesKilledCounter;
    PlayerPrefsManager::SetTotalEnemyKilled(1);
    ShowKillCount(enemiesKilledCounter);
  }
  // Pruned before the test below, so the last real death wins even when an entry whose object is
  // gone was still listed.
  std::erase_if(enemiesStanding, [](const Ref<GameObject>& entry) { return !entry.get(); });
  if (listed_ && enemiesStanding.empty()) EndMission(MissionEnding::EnemyTeamDefeated, this);
}

void TeamBattleManager::VisitFields(FieldVisitor& v) {
  v.Field("enemyTeam", enemyTeam, FieldNeed::Required);
  v.Field("enemiesStanding", enemiesStanding);
  v.Field("enemiesKilledCounter", enemiesKilledCounter);
}

TORVU_COMPONENT(TeamBattleManager) { type.Op("EnemyKilled", &TeamBattleManager::EnemyKilled); }

}  // namespace torvu
