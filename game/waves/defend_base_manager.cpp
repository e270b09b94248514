#include "game/waves/defend_base_manager.h"

#include <algorithm>
#include <string>

#include "engine/core/component_log.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/core/audio_manager.h"
#include "game/mission/gameplay_instruction.h"
#include "game/mission/hud_menu_manager.h"
#include "game/mission/kill_counter.h"
#include "game/mission/player_ui_manager.h"
#include "game/mission/time_menu_manager.h"
#include "game/waves/enemy_spawner.h"

namespace torvu {
namespace {

constexpr float kPauseBeforeWave = 2;
constexpr float kShortestGap = 1.5f, kLongestGap = 2;

}  // namespace

void DefendBaseManager::OnEnable() {
  waveCounter = 1;
  HudMenuManager::onGameStart().Add(this, &DefendBaseManager::GameStarted);
  // Wave enemies are shot, not locked on to. The controls wake only at play,
  // after this level is enabled: they are the HUD's until then.
  PlayerUIManager* controls = PlayerUIManager::Find();
  if (GameObject* button = controls ? controls->lockOnButton.get() : nullptr) button->SetActive(false);
  else Log::Debug(LogPrefix(this) + ": no lock-on button to hide");
}

void DefendBaseManager::OnDisable() { HudMenuManager::onGameStart().Remove(this, &DefendBaseManager::GameStarted); }

// Sets started_, without which no kill report could ever bring a next wave, and the size that
// NextWave later adds to.
void DefendBaseManager::GameStarted() {
  started_ = true;
  Announce("Enemy Rush Wave " + std::to_string(waveCounter));
  enemiesInCurrentWave = enemiesInWaveOne;
  StartWave();
}

// The routine runs at once up to its first wait, so the wave is arriving from here on.
void DefendBaseManager::StartWave() { StartCoroutine(SpawnWave()); }

Routine DefendBaseManager::SpawnWave() {
  spawning_ = true;
  co_await WaitForSeconds(kPauseBeforeWave);
  for (int i = 0; i < enemiesInCurrentWave; ++i) {
    co_await WaitForSeconds(Random::Simulation().Range(kShortestGap, kLongestGap));
    SpawnEnemy();
  }
  spawning_ = false;
  // Enemies killed as fast as they came leave nothing to wait for.
  CheckWaveComplete();
}

const std::vector<Asset<Prefab>>& DefendBaseManager::PickKind() {
  switch (Random::Simulation().Range(1, 4)) {
    case 3:
      Log::Debug("Gaint Enemy");
      return gaintEnemies;
    case 2:
      Log::Debug("Running Enemy");
      return runningEnemies;
    default:
      Log::Debug("Normal Enemy");
      return normalEnemies;
  }
}

void DefendBaseManager::SpawnEnemy() {
  const Asset<Prefab>* chosen = Random::Simulation().Pick(PickKind());
  // A kind with no template draws no gate, as it always did.
  const Ref<GameObject>* gate = chosen ? Random::Simulation().Pick(enemySpawnPoints) : nullptr;
  if (!chosen || !gate) {
    LogError(this, "has no enemy template or spawn point for the next enemy");
    return;
  }
  const Asset<Prefab>& prefab = *chosen;
  GameObject* point = gate->get();
  if (!prefab || !point) {
    LogError(this, "an enemy template or spawn point is missing");
    return;
  }
  GameObject* enemy = Instantiate(prefab, point->transform().position(), point->transform().rotation());
  if (!enemy) {
    LogError(this, "could not make an enemy from " + prefab.path());
    return;
  }
  if (EnemySpawner* spawner = point->GetComponent<EnemySpawner>()) spawner->DecidePath(enemy);
  else LogError(this, "spawn point " + point->name + " has no EnemySpawner");
  currenteEnemiesInWave.emplace_back(enemy);
}

void DefendBaseManager::EnemyKilled(GameObject* enemy) {
  auto listed = std::find_if(currenteEnemiesInWave.begin(), currenteEnemiesInWave.end(),
                             [enemy](const Ref<GameObject>& entry) { return enemy && entry.get() == enemy; });
  // A second report for the same enemy finds no entry and adds no kill. The counter runs on
  // through all waves.
  if (listed != currenteEnemiesInWave.end()) {
    ++enemiesKilledCounter;
    currenteEnemiesInWave.erase(listed);
    HudMenuManager* hud = HudMenuManager::Instance();
    if (KillCounter* count = hud ? hud->enemyTotalKillCount.get() : nullptr) count->SetCounter(enemiesKilledCounter);
  }
  CheckWaveComplete();
}

// A wave is over once all of it has come and none of it stands; an enemy
// that went without dying counts as gone.
void DefendBaseManager::CheckWaveComplete() {
  std::erase_if(currenteEnemiesInWave, [](const Ref<GameObject>& entry) { return !entry.get(); });
  if (!started_ || spawning_ || !currenteEnemiesInWave.empty()) return;
  currenteEnemiesInWave.clear();
  NextWave();
}

void DefendBaseManager::NextWave() {
  ++waveCounter;
  if (AudioManager* audio = AudioManager::Instance()) audio->Play_WaveSound();
  Announce("Intruders Wave " + std::to_string(waveCounter));
  HudMenuManager* hud = HudMenuManager::Instance();
  if (TimeMenuManager* clock = hud ? hud->timeMenu.get() : nullptr) clock->ResetTimeAfterWave();
  enemiesInCurrentWave += Random::Simulation().Range(1, 3);
  StartWave();
}

void DefendBaseManager::Announce(const std::string& text) {
  HudMenuManager* hud = HudMenuManager::Instance();
  if (GameplayInstruction* popup = hud ? hud->instructionPopup.get() : nullptr) popup->ShowInstruction(text);
  else LogError(this, "has no instruction pop-up to show \"" + text + "\"");
}

// The started_ and spawning_ flags are not visited, so a visitor sees the counters but not whether
// a wave is arriving.
void DefendBaseManager::VisitFields(FieldVisitor& v) {
  v.Field("normalEnemies", normalEnemies);
  v.Field("gaintEnemies", gaintEnemies);
  v.Field("runningEnemies", runningEnemies);
  v.Field("enemySpawnPoints", enemySpawnPoints);
  v.Field("currenteEnemiesInWave", currenteEnemiesInWave);
  v.Field("enemiesKilledCounter", enemiesKilledCounter);
  v.Field("enemiesInWaveOne", enemiesInWaveOne);
  v.Field("enemiesInCurrentWave", enemiesInCurrentWave);
  v.Field("waveCounter", waveCounter);
}

TORVU_COMPONENT(DefendBaseManager) {
  type.Op("GameStarted", &DefendBaseManager::GameStarted).Op("EnemyKilled", &DefendBaseManager::EnemyKilled);
  // Every enemy draws one of the three kinds, then a template of it and a gate.
  type.Rule([](const DefendBaseManager& waves, TableCheck& check) {
    check.NotEmpty("normalEnemies", waves.normalEnemies);
    check.NotEmpty("gaintEnemies", waves.gaintEnemies);
    check.NotEmpty("runningEnemies", waves.runningEnemies);
    check.NotEmpty("enemySpawnPoints", waves.enemySpawnPoints);
    check.NotNegative("enemiesInWaveOne", waves.enemiesInWaveOne);
  });
}

}  // namespace torvu
