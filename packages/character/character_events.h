#pragma once
// Where the mission code hears of deaths: the AI reports enemies and
// companions that die, the player's package reports the player. Each death
// is reported once. Projectiles report each collider they strike, so that the
// game can give its own hit zones a say. The events live for the whole run;
// whoever subscribes removes its handler when it goes.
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

  // How many of each have been reported since the start or the last Clear.
  struct Counts {
    int enemies = 0, companions = 0, player = 0;
  };
  static Counts reported();

  // Drops every subscriber and the counts (a new run, a test).
  static void Clear();
};

}  // namespace torvu
