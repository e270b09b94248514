#pragma once
// Where the game hears what happens to the player's character (the object
// tagged "Player") that its on-screen controls follow: the bow taken or put
// away, a blow taken, a climb or a swim begun and ended, something to use or
// climb coming into reach or none left, and the lock-on taking or losing a
// target. The character's own components raise their instance events as
// well; these carry the player's alone, whichever character object it is.
// The events belong to the engine's run. Whoever subscribes removes its
// handler when it goes.
#include "engine/core/event.h"

namespace torvu {

class GameObject;

class PlayerEvents {
 public:
  static Event<>& onBowTaken();
  static Event<>& onBowPutAway();
  static Event<>& onDamageTaken();
  static Event<>& onClimbStart();
  static Event<>& onClimbEnd();
  static Event<>& onSwimStart();
  static Event<>& onSwimEnd();
  // Something to use or a ladder came into reach; nothing is left in reach.
  static Event<>& onActionAvailable();
  static Event<>& onActionUnavailable();
  static Event<>& onLockOnTargetGained();
  static Event<>& onLockOnTargetLost();

  // Raises `event` when `character` is the player's.
  static void Report(const GameObject* character, Event<>& event);
};

}  // namespace torvu
