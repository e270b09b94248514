/*
 * Keeps one set of argument-free events for the engine's run and hands out references to them, so
 * a listener and a reporter that name the same accessor meet at the same event. A caller passes
 * such a reference to Report together with its character, and the event is raised when that
 * character carries the tag.
 */
#include "packages/character/player_events.h"

#include "engine/core/game_object.h"
#include "engine/core/run_values.h"

namespace torvu {

namespace {
// One event for each thing told; made with the run's first report or listener.
enum Told { BowTaken, BowPutAway, DamageTaken, ClimbStart, ClimbEnd, SwimStart, SwimEnd,
            // ToldCount stays last because it sizes the array in Bus.
            ActionAvailable, ActionUnavailable, TargetGained, TargetLost, ToldCount };

struct Bus {
  Event<> events[ToldCount];
};

Event<>& Of(Told told) { return RunValue<Bus>().events[told]; }
}  // namespace

Event<>& PlayerEvents::onBowTaken() { return Of(BowTaken); }
Event<>& PlayerEvents::onBowPutAway() { return Of(BowPutAway); }
Event<>& PlayerEvents::onDamageTaken() { return Of(DamageTaken); }
Event<>& PlayerEvents::onClimbStart() { return Of(ClimbStart); }
Event<>& PlayerEvents::onClimbEnd() { return Of(ClimbEnd); }
Event<>& PlayerEvents::onSwimStart() { return Of(SwimStart); }
Event<>& PlayerEvents::onSwimEnd() { return Of(SwimEnd); }
Event<>& PlayerEvents::onActionAvailable() { return Of(ActionAvailable); }
Event<>& PlayerEvents::onActionUnavailable() { return Of(ActionUnavailable); }
Event<>& PlayerEvents::onLockOnTargetGained() { return Of(TargetGained); }
Event<>& PlayerEvents::onLockOnTargetLost() { return Of(TargetLost); }

void PlayerEvents::Report(const GameObject* character, Event<>& event) {
  if (character && character->CompareTag("Player")) event.Raise();
}

}  // namespace torvu
