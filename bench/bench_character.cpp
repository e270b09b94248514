// One fixed step of 50 player-style characters (motor, health, items, melee,
// bow, lock-on) walking about a level with walls and steps: the cost of the
// character package's sweeps and the physics step around them, in µs a step.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "packages/character/character_health.h"
#include "packages/character/character_motor.h"
#include "packages/character/item_manager.h"
#include "packages/character/lock_on.h"
#include "packages/character/melee_attack.h"
#include "packages/character/shooter.h"

namespace torvu {
namespace {

void Box(const std::string& name, Vector3 position, Vector3 size) {
  GameObject* object = GameObject::Create(name);
  object->transform().localPosition = position;
  object->AddComponent<BoxCollider>()->size = size;
}

CharacterMotor* Character(int index) {
  GameObject* object = GameObject::Create("Walker" + std::to_string(index));
  object->transform().localPosition = {static_cast<float>(index % 10) * 4 - 18, 0, static_cast<float>(index / 10) * 4 - 8};
  object->AddComponent<Rigidbody>();
  auto* capsule = object->AddComponent<CapsuleCollider>();
  capsule->radius = 0.35f;
  capsule->height = 1.8f;
  capsule->center = {0, 0.9f, 0};
  object->AddComponent<CharacterHealth>();
  object->AddComponent<ItemManager>();
  auto* motor = object->AddComponent<CharacterMotor>();
  object->AddComponent<MeleeAttack>();
  object->AddComponent<Shooter>();
  object->AddComponent<LockOn>();
  const float angle = static_cast<float>(index) * 0.7f;
  motor->SetMoveInput({std::sin(angle), 0, std::cos(angle)}, index % 3 == 0);
  return motor;
}

void BM_FiftyCharacterMotorsFixedStep(benchmark::State& state) {
  Engine engine;
  Box("Floor", {0, -0.5f, 0}, {100, 1, 100});
  for (int i = 0; i < 12; ++i) Box("Wall" + std::to_string(i), {i * 8.0f - 44, 1.5f, 20}, {0.4f, 3, 30});
  for (int i = 0; i < 8; ++i) Box("Step" + std::to_string(i), {i * 10.0f - 35, 0.15f, -15}, {3, 0.3f, 3});
  for (int i = 0; i < 50; ++i) Character(i);
  const double step = engine.time().fixedDeltaTime;
  for (int i = 0; i < 10; ++i) engine.Step(step);
  for (auto _ : state) engine.Step(step);  // exactly one fixed step a frame
  state.SetLabel("50 characters, one fixed step per iteration");
}
BENCHMARK(BM_FiftyCharacterMotorsFixedStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace torvu
BENCHMARK_MAIN();
