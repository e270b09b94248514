// Script commands for defend the base: how the waves stand, and an arrow
// striking one hit zone of the current wave's oldest enemy.
#include <ostream>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/script/script_commands.h"
#include "game/waves/defend_base_manager.h"
#include "game/waves/hit_body.h"
#include "packages/character/character_events.h"

namespace torvu {
namespace {

// `waves` prints `waves wave=N alive=A killed=K size=S arriving|arrived`.
bool WavesCommand(ScriptContext& context, const ScriptLine&, std::string* error) {
  const DefendBaseManager* waves = DefendBaseManager::Instance();
  if (!waves) {
    *error = "no DefendBaseManager";
    return false;
  }
  int alive = 0;
  for (const Ref<GameObject>& enemy : waves->currenteEnemiesInWave) alive += enemy ? 1 : 0;
  context.out << "waves wave=" << waves->waveCounter << " alive=" << alive << " killed=" << waves->enemiesKilledCounter
              << " size=" << waves->enemiesInCurrentWave << (waves->spawning() ? " arriving" : " arrived") << '\n';
  return true;
}

GameObject* OldestEnemy(const DefendBaseManager& waves) {
  for (const Ref<GameObject>& enemy : waves.currenteEnemiesInWave)
    if (GameObject* found = enemy.get(); found && found->activeInHierarchy()) return found;
  return nullptr;
}

// `wave-shot ZONE`: the strike goes through the character package's
// projectile report, as a real arrow's does, so the mode decides whether it hurts.
bool WaveShotCommand(ScriptContext& context, const ScriptLine& line, std::string* error) {
  float zone = 0;
  if (!ParseScriptNumber(line.words[1], &zone)) {
    *error = "ZONE must be a number";
    return false;
  }
  const DefendBaseManager* waves = DefendBaseManager::Instance();
  GameObject* enemy = waves ? OldestEnemy(*waves) : nullptr;
  if (!enemy) {
    *error = "no wave enemy to shoot";
    return false;
  }
  for (HitBody* hitZone : enemy->GetComponentsInChildren<HitBody>()) {
    if (hitZone->suffix != static_cast<int>(zone)) continue;
    context.out << "wave-shot " << World::PathOf(hitZone->gameObject()) << '\n';
    CharacterEvents::ReportProjectileHit(hitZone->gameObject());
    return true;
  }
  *error = enemy->name + " has no hit zone " + line.words[1];
  return false;
}

}  // namespace

TORVU_SCRIPT_COMMAND("waves", "waves   (prints: waves wave=N alive=A killed=K size=S arriving|arrived)", 0, WavesCommand);
TORVU_SCRIPT_COMMAND("wave-shot", "wave-shot ZONE   (an arrow strikes that hit zone of the wave's oldest enemy)", 1,
                     WaveShotCommand);

}  // namespace torvu
