/*
 * Runs a rush of a set number of waves: the first is the zombies already standing under `zombies`
 * when play starts, the later ones are made from templates at the spawn points. CheckWaveCleared
 * decides what comes next; the start, each reported death and the end of a rise all lead to it. It
 * waits, ends the mission or calls NextWave, which starts RiseWave again. The flags started_,
 * rising_ and survived_ keep it from acting before play, during a rise or after the end.
 */
#include "game/waves/zombie_rush_manager.h"

#include <algorithm>

#include "engine/core/component_log.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/core/audio_manager.h"
#include "game/core/player_prefs_manager.h"
#include "game/mission/hud_menu_manager.h"
#include "game/mission/mission_ending.h"
#include "game/waves/hud_notes.h"
#include "game/waves/mini_map_activator.h"
#include "packages/character/character_events.h"
#include "packages/character/damageable.h"

namespace torvu {
namespace {

// Keeps dead, inactive and health-less children out of the first wave, which could otherwise hold
// entries that no death report removes.
bool Standing(GameObject* zombie) {
  const IDamageable* health = FindDamageable(zombie);
  return zombie->activeInHierarchy() && health && !health->IsDead();
}

}  // namespace

void ZombieRushManager::OnEnable() {
  HudMenuManager::onGameStart().Add(this, &ZombieRushManager::GameStarted);
  CharacterEvents::onEnemyDied().Add(this, &ZombieRushManager::ZombieKilled);
}

void ZombieRushManager::OnDisable() {
  HudMenuManager::onGameStart().Remove(this, &ZombieRushManager::GameStarted);
  CharacterEvents::onEnemyDied().Remove(this, &ZombieRushManager::ZombieKilled);
}

std::string ZombieRushManager::WaveName() const {
  return "Zombie Wave " + std::to_string(waveCounter) + " of " + std::to_string(wavesToSurvive);
}

void ZombieRushManager::GameStarted() {
  // A second call would set the counter back to 1 and rebuild the list in mid-rush.
  if (started_) return;
  started_ = true;
  waveCounter = 1;
  currentZombiesInWave.clear();
  if (GameObject* dead = zombies.get()) {
    for (const Transform* child : dead->transform().children())
      if (Standing(child->gameObject())) currentZombiesInWave.emplace_back(child->gameObject());
  }
  // This head count is the base that later waves grow from. With no `zombies` object it is 0 and
  // the check below moves straight on.
  zombiesInCurrentWave = static_cast<int>(currentZombiesInWave.size());
  AnnounceOnHud(this, WaveName());
  // A rush whose first wave is empty is under way at once with its second.
  CheckWaveCleared();
}

Routine ZombieRushManager::RiseWave() {
  // Raised before the first wait: the list is empty during the pause, and a late death report
  // would otherwise pass for a cleared wave and start another.
  rising_ = true;
  co_await WaitForSeconds(pauseBetweenWaves);
  for (int i = 0; i < zombiesInCurrentWave; ++i) {
    // No gap before the first zombie: with a pause of 3 s and an interval of 1 s, three zombies
    // rise at 3, 4 and 5 s.
    if (i > 0) co_await WaitForSeconds(riseInterval);
    Rise(i);
  }
  // Lowered before the check, which returns at once while it is up. If every zombie fell during
  // the rise, no further report would come to move the rush on.
  rising_ = false;
  CheckWaveCleared();
}

void ZombieRushManager::Rise(int index) {
  // Also guards the modulo below against a zero size. A zombie that fails to rise is never listed,
  // so the wave does not wait for it.
  if (zombieTemplates.empty() || spawnPoints.empty()) {
    LogError(this, "has no zombie template or spawn point for the next zombie");
    return;
  }
  // Templates and points are taken in turn and wrap round separately: with three templates and two
  // points, index 4 takes template 1 and point 0.
  const Asset<Prefab>& prefab = zombieTemplates[static_cast<std::size_t>(index) % zombieTemplates.size()];
  GameObject* point = spawnPoints[static_cast<std::size_t>(index) % spawnPoints.size()].get();
  if (!prefab || !point) {
    LogError(this, "a zombie template or spawn point is missing");
    return;
  }
  GameObject* zombie = Instantiate(prefab, point->transform().position(), point->transform().rotation());
  if (!zombie) {
    LogError(this, "could not raise a zombie from " + prefab.path());
    return;
  }
  if (GameObject* dead = zombies.get()) zombie->transform().SetParent(&dead->transform());
  // Risen after play was pressed, it goes on the map at once.
  if (auto* onMap = zombie->GetComponent<MiniMapActivator>()) onMap->ActivateItem();
  currentZombiesInWave.emplace_back(zombie);
}

void ZombieRushManager::ZombieKilled(GameObject* zombie) {
  auto listed = std::find_if(currentZombiesInWave.begin(), currentZombiesInWave.end(),
                             [zombie](const Ref<GameObject>& entry) { return zombie && entry.get() == zombie; });
  if (listed != currentZombiesInWave.end()) {
    currentZombiesInWave.erase(listed);
    ++zombiesKilledCounter;
    PlayerPrefsManager::SetZombieKilled(1);
    ShowKillCount(zombiesKilledCounter);
  }
  CheckWaveCleared();
}

// A wave is cleared once all of it has risen and none of it stands; a zombie
// that went without dying counts as gone.
void ZombieRushManager::CheckWaveCleared() {
  std::erase_if(currentZombiesInWave, [](const Ref<GameObject>& entry) { return !entry.get(); });
  if (!started_ || rising_ || survived_ || !currentZombiesInWave.empty()) return;
  // Tested before the counter goes up, so with three waves to survive the rush ends when the third
  // is cleared. A setting of 1 or less ends it after the first.
  if (waveCounter >= wavesToSurvive) {
    // Set before the mission is ended, so later death reports stop at the test above.
    survived_ = true;
    EndMission(MissionEnding::RushSurvived, this);
    return;
  }
  NextWave();
}

void ZombieRushManager::NextWave() {
  ++waveCounter;
  if (AudioManager* audio = AudioManager::Instance()) audio->Play_WaveSound();
  AnnounceOnHud(this, WaveName());
  // From four zombies at the start, with two more each wave, the second wave has 6 and the third
  // 8.
  zombiesInCurrentWave += moreZombiesEachWave;
  StartCoroutine(RiseWave());
}

void ZombieRushManager::VisitFields(FieldVisitor& v) {
  v.Field("zombies", zombies, FieldNeed::Required);
  v.Field("zombieTemplates", zombieTemplates);
  v.Field("spawnPoints", spawnPoints);
  v.Field("wavesToSurvive", wavesToSurvive);
  v.Field("moreZombiesEachWave", moreZombiesEachWave);
  v.Field("pauseBetweenWaves", pauseBetweenWaves);
  v.Field("riseInterval", riseInterval);
  v.Field("currentZombiesInWave", currentZombiesInWave);
  v.Field("zombiesInCurrentWave", zombiesInCurrentWave);
  v.Field("zombiesKilledCounter", zombiesKilledCounter);
  v.Field("waveCounter", waveCounter);
}

TORVU_COMPONENT(ZombieRushManager) {
  type.Op("GameStarted", &ZombieRushManager::GameStarted).Op("ZombieKilled", &ZombieRushManager::ZombieKilled);
}

}  // namespace torvu
