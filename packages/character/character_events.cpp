/*
 * Keeps one shared event for each kind of report, and a tally of deaths. Reporting a death logs
 * it, counts it and only then raises the event, so a handler that reads reported() finds that
 * death already included. Projectile hits are passed on without a log line or a count.
 */
#include "packages/character/character_events.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace torvu {

namespace {
CharacterEvents::Counts counts;
}

CharacterEvents::Counts CharacterEvents::reported() { return counts; }

// Built on the first call, so even code that runs during static initialisation can subscribe.
Event<GameObject*>& CharacterEvents::onEnemyDied() {
  static Event<GameObject*> event;
  return event;
}

Event<GameObject*>& CharacterEvents::onCompanionDied() {
  static Event<GameObject*> event;
  return event;
}

Event<>& CharacterEvents::onPlayerDied() {
  static Event<> event;
  return event;
}

Event<GameObject*>& CharacterEvents::onProjectileHit() {
  static Event<GameObject*> event;
  return event;
}

void CharacterEvents::ReportEnemyDied(GameObject* enemy) {
  Log::Debug("enemy died: " + (enemy ? enemy->name : std::string("(none)")));
  ++counts.enemies;
  onEnemyDied().Raise(enemy);
}

void CharacterEvents::ReportCompanionDied(GameObject* companion) {
  Log::Debug("companion died: " + (companion ? companion->name : std::string("(none)")));
  ++counts.companions;
  onCompanionDied().Raise(companion);
}

void CharacterEvents::ReportPlayerDied() {
  Log::Debug("player died");
  ++counts.player;
  onPlayerDied().Raise();
}

void CharacterEvents::ReportProjectileHit(GameObject* struck) {
  // A null object stops here, whereas the two death reports that take an object hand a null on to
  // their handlers.
  if (struck) onProjectileHit().Raise(struck);
}

void CharacterEvents::Clear() {
  onEnemyDied().RemoveAll();
  onCompanionDied().RemoveAll();
  onPlayerDied().RemoveAll();
  onProjectileHit().RemoveAll();
  counts = {};
}

}  // namespace torvu
