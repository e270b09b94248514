#pragma once
// The waves of defend the base: spawns each wave at random spawn points,
// counts its kills, and starts a bigger wave when one is cleared. The mode
// ends when an enemy reaches the base. The newest one is Instance().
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

  void Awake() override { ClaimNewest(this); }
  void OnDestroy() override { Release(this); }
};

}  // namespace torvu
