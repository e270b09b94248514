/*
 * Keeps one set of events and death counts per run and hands out references into it. A death
 * report logs, counts and then raises, so a handler that reads the counts finds this death already
 * included.
 */
#include "packages/character/character_events.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/run_values.h"

namespace torvu {

namespace {
struct Bus {
  Event<GameObject*> enemyDied, companionDied;
  Event<> playerDied;
  Event<GameObject*> projectileHit;
  CharacterEvents::Counts counts;
};

// Looked up at each call and not kept, so callers reach the bus of the current run.
Bus& OfRun() { return RunValue<Bus>(); }
}  // namespace

CharacterEvents::Counts CharacterEvents::reported() { return OfRun().counts; }

Event<GameObject*>& CharacterEvents::onEnemyDied() { return OfRun().enemyDied; }

Event<GameObject*>& CharacterEvents::onCompanionDied() { return OfRun().companionDied; }

Event<>& CharacterEvents::onPlayerDied() { return OfRun().playerDied; }

Event<GameObject*>& CharacterEvents::onProjectileHit() { return OfRun().projectileHit; }

void CharacterEvents::ReportEnemyDied(GameObject* enemy) {
  Log::Debug("enemy died: " + (enemy ? enemy->name : std::string("(none)")));
  ++OfRun().counts.enemies;
  onEnemyDied().Raise(enemy);
}

void CharacterEvents::ReportCompanionDied(GameObject* companion) {
  Log::Debug("companion died: " + (companion ? companion->name : std::string("(none)")));
  ++OfRun().counts.companions;
  onCompanionDied().Raise(companion);
}

void CharacterEvents::ReportPlayerDied() {
  Log::Debug("player died");
  ++OfRun().counts.player;
  onPlayerDied().Raise();
}

void CharacterEvents::ReportProjectileHit(GameObject* struck) {
  // A null object is dropped here, while the enemy and companion reports pass null on to their
  // handlers.
  if (struck) onProjectileHit().Raise(struck);
}

}  // namespace torvu
