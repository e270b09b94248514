#pragma once
// A small level for the character tests: a floor, and a player built by code
// with every component of the character package.
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "packages/character/character_health.h"
#include "packages/character/character_input.h"
#include "packages/character/character_motor.h"
#include "packages/character/item_manager.h"
#include "packages/character/lock_on.h"
#include "packages/character/melee_attack.h"
#include "packages/character/shooter.h"

namespace torvu::testing {

struct Player {
  GameObject* object;
  CharacterMotor* motor;
  CharacterHealth* health;
  ItemManager* items;
  MeleeAttack* melee;
  Shooter* shooter;
  LockOn* lockOn;
  CharacterInput* input;
  Vector3 position() const { return object->transform().position(); }
};

class CharacterWorld {
 public:
  static constexpr double kFrame = 1.0 / 60;

  CharacterWorld() { Box("Floor", {0, -0.5f, 0}, {400, 1, 400}); }

  BoxCollider* Box(const std::string& name, Vector3 position, Vector3 size, bool trigger = false) {
    GameObject* object = GameObject::Create(name);
    object->transform().localPosition = position;
    auto* box = object->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return box;
  }

  // Facing +z, feet on the floor at `feet`. Without input the test drives the motor itself.
  Player MakePlayer(Vector3 feet = {0, 0, 0}, bool withInput = true) {
    GameObject* object = GameObject::Create("Player");
    object->tag = "Player";
    object->transform().localPosition = feet;
    object->AddComponent<Rigidbody>();
    auto* capsule = object->AddComponent<CapsuleCollider>();
    capsule->radius = 0.35f;
    capsule->height = 1.8f;
    capsule->center = {0, 0.9f, 0};
    Player p{};
    p.object = object;
    p.health = object->AddComponent<CharacterHealth>();
    p.items = object->AddComponent<ItemManager>();
    p.motor = object->AddComponent<CharacterMotor>();
    p.melee = object->AddComponent<MeleeAttack>();
    p.shooter = object->AddComponent<Shooter>();
    p.lockOn = object->AddComponent<LockOn>();
    p.input = object->AddComponent<CharacterInput>();
    p.input->SetEnabled(withInput);
    return p;
  }

  // Something with health to strike, shoot or lock on to: a box on the floor.
  CharacterHealth* Target(const std::string& name, Vector3 feet, const std::string& tag = "Enemy") {
    BoxCollider* box = Box(name, feet + Vector3{0, 0.9f, 0}, {0.6f, 1.8f, 0.6f});
    box->gameObject()->tag = tag;
    return box->gameObject()->AddComponent<CharacterHealth>();
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Step(kFrame);
  }
  void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

  Engine engine;
};

}  // namespace torvu::testing
