#pragma once
// What the bot sees of the level in one frame: itself (where it stands, its
// health, what it holds, whether it rides), the enemies still standing, the
// flags still to reach, the horses nobody rides and the ladders. Only what the level
// shows a player: objects, their tags and their components' public state.
#include <vector>

#include "engine/core/math.h"

namespace torvu {

class CharacterHealth;
class CharacterMotor;
class GameObject;
class Horse;
class ItemManager;
class Ladder;
class LevelManager;
class LockOn;
class MeleeAttack;
class Shooter;
class World;

struct Foe {
  GameObject* object = nullptr;
  Vector3 feet;
  Vector3 body;        // the middle of its body, where an arrow is aimed
  float radius = 0.4f; // how far its body reaches out from its feet's centre
};

struct MissionView {
  GameObject* player = nullptr;
  CharacterHealth* health = nullptr;
  CharacterMotor* motor = nullptr;
  ItemManager* items = nullptr;
  MeleeAttack* melee = nullptr;
  Shooter* shooter = nullptr;
  LockOn* lockOn = nullptr;
  Horse* riding = nullptr;  // the horse under the player, or null
  const LevelManager* level = nullptr;
  bool mountedLevel = false;

  std::vector<Foe> foes;
  std::vector<Vector3> flags;
  std::vector<Horse*> freeHorses;
  std::vector<Ladder*> ladders;

  Vector3 feet() const;
  float healthShare() const;  // 0 to 1
  const Foe* FoeOf(const GameObject* object) const;
};

MissionView ReadMissionView(World& world);

}  // namespace torvu
