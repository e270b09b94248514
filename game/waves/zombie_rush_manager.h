#pragma once
// The zombie rush: wave after wave of the dead come for the player. The first
// wave is the dead standing under `zombies` when play is pressed; each next
// wave rises at the spawn points, one after another, `moreZombiesEachWave`
// larger than the one before, a pause after the last was cleared. Each
// zombie killed adds one to the stored zombie total and to the HUD's count;
// clearing wave `wavesToSurvive` survives the rush, which the result screen
// pays by the zombies killed. The player's death ends it lost. The newest one
// is Instance().
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/kept_instance.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/scene/asset.h"
#include "engine/scene/prefab.h"

namespace torvu {

class ZombieRushManager final : public Component, public KeptInstance<ZombieRushManager> {
 public:
  Ref<GameObject> zombies;  // the rush's dead stand under it, the risen ones too
  std::vector<Asset<Prefab>> zombieTemplates;
  std::vector<Ref<GameObject>> spawnPoints;  // taken in turn
  int wavesToSurvive = 3;
  int moreZombiesEachWave = 2;
  float pauseBetweenWaves = 3;  // seconds from a wave cleared to the next rising
  float riseInterval = 0.8f;    // seconds between two of a wave rising
  std::vector<Ref<GameObject>> currentZombiesInWave;
  int zombiesInCurrentWave = 0;
  int zombiesKilledCounter = 0;
  int waveCounter = 0;

  // The first wave, when play is pressed.
  void GameStarted();
  // An enemy died; the last of a wave that has risen whole clears it.
  void ZombieKilled(GameObject* zombie);

  bool rising() const { return rising_; }

  void Awake() override { ClaimNewest(this); }
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { Release(this); }
  void VisitFields(FieldVisitor& v) override;

 private:
  Routine RiseWave();
  void Rise(int index);
  void CheckWaveCleared();
  void NextWave();
  std::string WaveName() const;

  bool started_ = false;
  bool rising_ = false;
  bool survived_ = false;
};

}  // namespace torvu
