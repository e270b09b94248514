#pragma once
// A team battle: the player and the companions against the enemy team, the
// fighters under `enemyTeam`. It lists the enemy team when the battle's level
// comes alive, counts it down as its fighters fall (the HUD's kill count and
// the stored total of enemies killed) and wins the battle when the last one
// falls. The player's death loses it (player_death_rule.h); a fallen
// companion changes nothing here, as the rest of the band fights on. The
// newest one is Instance().
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/kept_instance.h"
#include "engine/core/ref.h"

namespace torvu {

class TeamBattleManager final : public Component, public KeptInstance<TeamBattleManager> {
 public:
  Ref<GameObject> enemyTeam;                   // its children tagged "Enemy" are the enemy team
  std::vector<Ref<GameObject>> enemiesStanding;  // listed when the level comes alive
  int enemiesKilledCounter = 0;

  // An enemy died; the last of the enemy team wins the battle.
  void EnemyKilled(GameObject* enemy);

  void Awake() override { ClaimNewest(this); }
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override { Release(this); }
  void VisitFields(FieldVisitor& v) override;

 private:
  void ListEnemyTeam();
  bool listed_ = false;  // a team stood when the level woke: its fall wins
};

}  // namespace torvu
