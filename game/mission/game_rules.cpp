#include "game/mission/game_rules.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/mission/player_death_rule.h"

namespace torvu {

// The rules listen on the buses of the current run, which is `engine`'s.
void InstallGameRules(Engine& engine) {
  if (!Engine::HasCurrent() || &Engine::Get() != &engine) {
    Log::Error("the game's rules go into the current run, which is not the engine given");
    return;
  }
  PlayerDeathRule::Install();
}

}  // namespace torvu
