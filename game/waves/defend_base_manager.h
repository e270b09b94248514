#pragma once
// The waves of defend the base: spawns each wave at random spawn points,
// counts its kills, and starts a bigger wave when one is cleared. The mode
// ends when an enemy reaches the base. The newest one is Instance().
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/kept_instance.h"
#include "engine/core/ref.h"
#include "engine/scene/asset.h"
#include "engine/scene/prefab.h"

namespace torvu {

class DefendBaseManager final : public Component, public KeptInstance<DefendBaseManager> {
 public:
  std::vector<Asset<Prefab>> normalEnemies, gaintEnemies, runningEnemies;
  std::vector<Ref<GameObject>> enemySpawnPoints;
  std::vector<Ref<GameObject>> currenteEnemiesInWave;
  int enemiesKilledCounter = 0;
  int enemiesInWaveOne = 3;
  int enemiesInCurrentWave = 0;
  int waveCounter = 0;

  // The first wave, when play is pressed.
  void GameStarted();
  // Spawns the current wave, one enemy every 1.5 to 2 s after a 2 s pause.
  Routine SpawnWave();
  // A wave enemy died; the last of a wave that has come whole brings the next.
  void EnemyKilled(GameObject* enemy);

  // Whether the current wave is still arriving.
  bool spawning() const { return spawning_; }

  void Awake() override { ClaimNewest(this); }
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { Release(this); }
  void VisitFields(FieldVisitor& v) override;

 private:
  void SpawnEnemy();
  const std::vector<Asset<Prefab>>& PickKind();
  void CheckWaveComplete();
  void NextWave();
  void StartWave();
  void Announce(const std::string& text);

  bool started_ = false;
  bool spawning_ = false;
};

}  // namespace torvu
