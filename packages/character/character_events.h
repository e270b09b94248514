#pragma once
// Where the mission code hears of deaths: the AI reports enemies and
// companions that die, the player's package reports the player. Each death
// is reported once. Projectiles report each collider they strike, so that the
// game can give its own hit zones a say. The events belong to the engine's
// run: a new run starts with no listeners and no counts. Whoever subscribes
// removes its handler when it goes.
#include "engine/core/event.h"

namespace torvu {

class GameObject;

class CharacterEvents {
 public:
  static Event<GameObject*>& onEnemyDied();
  static Event<GameObject*>& onCompanionDied();
  static Event<>& onPlayerDied();
  // The object of the collider a projectile struck, after its damage was dealt.
  static Event<GameObject*>& onProjectileHit();

  static void ReportEnemyDied(GameObject* enemy);
  static void ReportCompanionDied(GameObject* companion);
  static void ReportPlayerDied();
  static void ReportProjectileHit(GameObject* struck);

  // How many of each have been reported in this run.
  struct Counts {
    int enemies = 0, companions = 0, player = 0;
  };
  static Counts reported();
};

}  // namespace torvu
