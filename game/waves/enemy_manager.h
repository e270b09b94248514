#pragma once
// The enemies and companions of a story mission: who is still standing, and
// the endings their deaths bring. The last listed enemy's death wins the
// mission (unless the level is won at its flags) and announces onEnemyDead;
// a companion's or the player's death loses it (through the HUD's
// LevelFail); the HUD counts the kills. The character packages' death
// reports reach it while it is enabled; enemies only count in the modes that
// keep the list (mode_rules.h), where they register. The newest one is
// Instance().
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/kept_instance.h"
#include "engine/core/ref.h"

namespace torvu {

class EnemyManager final : public Component, public KeptInstance<EnemyManager> {
 public:
  // Raised when a reported kill leaves no listed enemy; the run's own.
  static Event<>& onEnemyDead();

  std::vector<Ref<GameObject>> currentEnemies;
  std::vector<Ref<GameObject>> currentCompanion;
  bool checkPoints = false;

  void AddEnemy(GameObject* enemy);
  void AddCompanion(GameObject* companion);
  void EnemyKilled(GameObject* enemy);
  void CompanionKilled(GameObject* companion);
  void PlayerKilled();

  void Awake() override { ClaimNewest(this); }
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { Release(this); }
  void VisitFields(FieldVisitor& v) override;

 private:
  void ReportedEnemyDied(GameObject* enemy);
  bool AnyEnemyLeft();
  void ShowKills(int kills);
  int killed_ = 0;  // listed enemies killed in this level, for the HUD's count
};

}  // namespace torvu
