/*
 * Turns the character package's death event into the mission's PlayerDied ending, through one
 * listener whose id is kept among the run's values.
 */
#include "game/mission/player_death_rule.h"

#include "engine/core/event.h"
#include "engine/core/run_values.h"
#include "game/mission/mission_ending.h"
#include "packages/character/character_events.h"

namespace torvu {
namespace {

// The rule's listener in its run.
struct Installed {
  HandlerId handler = 0;
};

}  // namespace

void PlayerDeathRule::Apply() { EndMission(MissionEnding::PlayerDied); }

void PlayerDeathRule::Install() {
  Event<>& died = CharacterEvents::onPlayerDied();
  HandlerId& installed = RunValue<Installed>().handler;
  // Zero means no listener yet, so a run's first install removes nothing.
  if (installed != 0) died.Remove(installed);
  installed = died.Add(&PlayerDeathRule::Apply);
}

}  // namespace torvu
