#pragma once
// What the bot sees of the level in one frame: itself (where it stands, its
// health, what it holds, whether it rides), the enemies still standing, the
// flags still to reach, the zones that win the mission when walked into, the
// zones it stands in and must not leave, the horses nobody rides and the
// ladders. Only what the level shows a player: objects, their tags and their
// components' public state.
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

// A zone's box on the ground, in its own turned frame.
struct GroundBox {
  Vector3 center;     // in the world
  Quaternion turn;    // the box's own axes
  Vector3 halfSize;   // in metres, along its own axes

  // `point` in the box's own axes, from its centre.
  Vector3 Local(Vector3 point) const { return turn.inverse() * (point - center); }
  bool Holds(Vector3 point) const;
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
  std::vector<Vector3> winningZones;  // the foot of each
  std::vector<GroundBox> mustStayIn;  // only those the player stands in
  std::vector<Horse*> freeHorses;
  std::vector<Ladder*> ladders;

  Vector3 feet() const;
  float healthShare() const;  // 0 to 1
  const Foe* FoeOf(const GameObject* object) const;
};

MissionView ReadMissionView(World& world);

}  // namespace torvu
