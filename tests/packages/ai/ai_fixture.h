#pragma once
// A walled field for the fights: ground, an optional wall, characters of
// either side standing in capsules with health, and a clock in fixed steps.
#include <string>

#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "packages/character/character_health.h"
#include "packages/ai/character_ai.h"
#include "packages/character/character_events.h"
#include "tests/engine/physics/physics_fixture.h"

namespace torvu::testing {

class Arena : public PhysicsWorld {
 public:
  Arena() { Box("Ground", {0, -0.5f, 0}, {40, 1, 40}); }

  // A wall across the middle of the field, open at both ends.
  void Wall() { Box("Wall", {0, 1.5f, 0}, {30, 3, 1}); }
  void BuildMesh() {
    Physics::SyncTransforms();
    NavMesh::Build();
  }

  // Someone with health and no mind of its own, facing +z turned by `yaw` degrees.
  CharacterHealth* Dummy(const std::string& tag, Vector3 feet, float yaw = 0) {
    GameObject* object = Character(tag, feet)->gameObject();
    object->transform().localRotation = Quaternion::Euler({0, yaw, 0});
    return object->AddComponent<CharacterHealth>();
  }
  CharacterAI* Fighter(const std::string& tag, Vector3 feet, float yaw = 0) {
    GameObject* object = Dummy(tag, feet, yaw)->gameObject();
    object->AddComponent<NavMeshAgent>()->radius = 0.4f;
    auto* ai = object->AddComponent<CharacterAI>();
    ai->side = tag == "Enemy" ? AISide::Enemy : AISide::Companion;
    return ai;
  }
  static DamageInfo Blow(float amount, GameObject* source) {
    DamageInfo blow;
    blow.amount = amount;
    blow.source = source;
    return blow;
  }
  void Seconds(float seconds) { Steps(static_cast<int>(seconds / kStep + 0.5)); }
};

}  // namespace torvu::testing
