// The collision world of a level: one fixed step of ours against Bullet's own
// step of the same world (what the engine layer costs on top), the same step
// with the 50 characters as AI walking patrols on the navigation mesh, ray
// casts a second, and building the navigation mesh of a small level.
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "packages/character/character_health.h"
#include "packages/ai/character_ai.h"

namespace {

using torvu::Vector3;

// Counts the ground as well: the loop in Level starts at 1 and adds the other 199 pieces.
constexpr int kStatic = 200;
constexpr int kCharacters = 50;
constexpr float kCapsuleRadius = 0.4f, kCapsuleHeight = 1.8f;

// The same level for both worlds: ground, then crates, rocks and posts, with
// characters walking circles among them.
struct Piece {
  enum Kind { Box, Ball, Post } kind;
  Vector3 position;
  Vector3 size;  // box: extents; ball: radius in x; post: radius, height
};

// The seed is fixed, so every run measures the same layout. Adding or reordering a call to next
// shifts all the values after it and makes earlier timings incomparable.
struct Level {
  std::vector<Piece> pieces;
  std::vector<Vector3> circleCentres;

  Level() {
    unsigned seed = 12345;
    auto next = [&seed](float lo, float hi) {
      // The multiplication wraps, which is well defined for unsigned. The top 24 of 32 bits fit a
      // float exactly, and dividing them by 2^24 gives a fraction from 0 to just under 1, which is
      // then scaled to lo..hi.
      seed = seed * 1664525u + 1013904223u;
      return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    pieces.push_back({Piece::Box, {0, -0.5f, 0}, {100, 1, 100}});
    for (int i = 1; i < kStatic; ++i) {
      const Vector3 at{next(-45, 45), 0, next(-45, 45)};
      // Remainders 2 and 3 both make crates, so i from 1 to 199 gives 49 balls, 50 posts and 100
      // crates.
      const int kind = i % 4;
      if (kind == 0) pieces.push_back({Piece::Ball, at + Vector3{0, 0.5f, 0}, {next(0.3f, 1), 0, 0}});
      else if (kind == 1) pieces.push_back({Piece::Post, at + Vector3{0, 1, 0}, {0.3f, 2, 0}});
      else pieces.push_back({Piece::Box, at + Vector3{0, 1, 0}, {next(0.5f, 4), 2, next(0.5f, 4)}});
    }
    for (int i = 0; i < kCharacters; ++i) circleCentres.push_back({next(-40, 40), 0, next(-40, 40)});
  }

  // Where character `i` stands after `step` fixed steps.
  Vector3 Walker(int i, long step) const {
    // Depends on nothing but i and step, so both worlds get identical moves. Walker 0 turns 0.02 *
    // 0.5 = 0.01 rad a step, 4 cm on its 4 m circle; walker 49 turns 0.0198 rad. Adding i staggers
    // the starting angles.
    const float angle = 0.02f * static_cast<float>(step) * (0.5f + 0.01f * static_cast<float>(i)) + static_cast<float>(i);
    return circleCentres[static_cast<std::size_t>(i)] + Vector3{4 * std::cos(angle), 0.05f, 4 * std::sin(angle)};
  }
};

// Built on first use and then shared by the engine's world and Bullet's, so the two cannot differ
// in layout.
const Level& TheLevel() {
  static const Level level;
  return level;
}

struct EngineLevel {
  torvu::Engine engine;
  std::vector<torvu::Transform*> walkers;

  explicit EngineLevel(bool withAI = false) {
    for (const Piece& piece : TheLevel().pieces) {
      torvu::GameObject* object = torvu::GameObject::Create("piece");
      // The object stays inactive until its collider has its shape and size, then is switched on
      // complete. The walkers below are set up the same way.
      object->SetActive(false);
      object->transform().localPosition = piece.position;
      if (piece.kind == Piece::Box) object->AddComponent<torvu::BoxCollider>()->size = piece.size;
      else if (piece.kind == Piece::Ball) object->AddComponent<torvu::SphereCollider>()->radius = piece.size.x;
      else {
        auto* post = object->AddComponent<torvu::CapsuleCollider>();
        post->radius = piece.size.x;
        post->height = piece.size.y;
      }
      object->SetActive(true);
    }
    for (int i = 0; i < kCharacters; ++i) {
      torvu::GameObject* object = torvu::GameObject::Create("walker");
      object->SetActive(false);
      object->transform().localPosition = TheLevel().Walker(i, 0);
      object->AddComponent<torvu::Rigidbody>();
      auto* capsule = object->AddComponent<torvu::CapsuleCollider>();
      capsule->radius = kCapsuleRadius;
      capsule->height = kCapsuleHeight;
      // Puts the transform at the walker's feet: with the feet at 0.05 the capsule's centre is at
      // 0.95. BulletLevel has to add the same 0.9 to the position itself.
      capsule->center = {0, kCapsuleHeight / 2, 0};
      if (withAI) AddPatrol(*object, i);
      object->SetActive(true);
      walkers.push_back(&object->transform());
    }
    if (withAI) {
      // The mesh is built from the colliders, so the positions just set are passed to physics
      // first. This comes after the loops because every piece has to be in place.
      torvu::Physics::SyncTransforms();
      torvu::NavMesh::Build();
    }
    // One step before any timing, so that start-up work stays out of the measured iterations.
    engine.Step(0.02);
  }

  // A guard walking its circle as a patrol of eight points, looking about as it goes.
  static void AddPatrol(torvu::GameObject& guard, int i) {
    torvu::GameObject* route = torvu::GameObject::Create("route");
    for (int p = 0; p < 8; ++p) {
      torvu::GameObject* point = torvu::GameObject::Create("point");
      // Points lie 40 steps apart on the guard's own circle, the first at its starting place. For
      // guard 0 that is 0.4 rad between points, 2.8 rad from first to last. The route itself stays
      // at the origin, so parenting leaves the points where they are.
      point->transform().localPosition = TheLevel().Walker(i, p * 40);
      point->transform().SetParent(&route->transform());
    }
    guard.tag = "Enemy";
    guard.AddComponent<torvu::CharacterHealth>();
    guard.AddComponent<torvu::NavMeshAgent>()->radius = kCapsuleRadius;
    auto* ai = guard.AddComponent<torvu::CharacterAI>();
    ai->patrolRoute = route;
  }
};

// Steps the physics system directly instead of the engine, to compare with BulletCollisionStep.
// Placing the walkers is inside the timed loop in both, so a change to one loop belongs in the
// other too.
void EngineFixedStep(benchmark::State& state) {
  EngineLevel level;
  torvu::PhysicsSystem& physics = torvu::PhysicsSystem::Get();
  long step = 0;
  for (auto _ : state) {
    ++step;
    for (int i = 0; i < kCharacters; ++i) level.walkers[static_cast<std::size_t>(i)]->localPosition = TheLevel().Walker(i, step);
    physics.Step();
  }
}
BENCHMARK(EngineFixedStep)->Unit(benchmark::kMicrosecond);

// A whole fixed step of the engine: the AI thinking and steering, the crowd
// moving on the mesh, then the collision world.
void EngineFixedStepWithAI(benchmark::State& state) {
  EngineLevel level(/*withAI=*/true);
  for (auto _ : state) level.engine.Step(0.02);
}
BENCHMARK(EngineFixedStepWithAI)->Unit(benchmark::kMicrosecond);

// Bullet alone: the same shapes in a collision world of its own, the same moves.
struct BulletLevel {
  // Declaration order matters: the dispatcher uses the configuration and the world uses all three
  // members above it, so they must be built before it and destroyed after it.
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &configuration};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  std::vector<btCollisionObject*> walkers;

  // Bullet keeps raw pointers to the shape and the object; the two vectors own them. The returned
  // pointer is borrowed and stays valid as the vectors grow, since only the unique_ptrs move.
  btCollisionObject* Add(std::unique_ptr<btCollisionShape> shape, Vector3 at, bool kinematic) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(shape.get());
    object->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
    object->setCollisionFlags(kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT);
    // Walkers never fall asleep, so their bounds are refreshed after each move, while the sleeping
    // static pieces are skipped. The filter masks below also keep static pieces from being paired
    // with one another.
    object->forceActivationState(kinematic ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    if (kinematic) world.addCollisionObject(object.get(), btBroadphaseProxy::KinematicFilter, btBroadphaseProxy::AllFilter);
    else world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    shapes.push_back(std::move(shape));
    objects.push_back(std::move(object));
    return objects.back().get();
  }

  BulletLevel() {
    // Without this Bullet would recompute the bounds of all objects each step, including the
    // static ones that never move.
    world.setForceUpdateAllAabbs(false);
    for (const Piece& p : TheLevel().pieces) {
      // Bullet takes half extents for a box and, for a capsule, the distance between the cap
      // centres rather than the full height. The ground's 100 x 1 x 100 becomes 50 x 0.5 x 50, and
      // a post 2 high with radius 0.3 becomes 1.4.
      if (p.kind == Piece::Box) Add(std::make_unique<btBoxShape>(btVector3(p.size.x, p.size.y, p.size.z) / 2), p.position, false);
      else if (p.kind == Piece::Ball) Add(std::make_unique<btSphereShape>(p.size.x), p.position, false);
      else Add(std::make_unique<btCapsuleShape>(p.size.x, p.size.y - 2 * p.size.x), p.position, false);
    }
    for (int i = 0; i < kCharacters; ++i)
      walkers.push_back(Add(std::make_unique<btCapsuleShape>(kCapsuleRadius, kCapsuleHeight - 2 * kCapsuleRadius),
                            TheLevel().Walker(i, 0) + Vector3{0, kCapsuleHeight / 2, 0}, true));
    world.performDiscreteCollisionDetection();
  }
  ~BulletLevel() {
    // The objects are destroyed before the world, whose destructor would otherwise still visit
    // them.
    for (auto& object : objects) world.removeCollisionObject(object.get());
  }
};

void BulletCollisionStep(benchmark::State& state) {
  BulletLevel level;
  long step = 0;
  for (auto _ : state) {
    ++step;
    for (int i = 0; i < kCharacters; ++i) {
      const Vector3 at = TheLevel().Walker(i, step) + Vector3{0, kCapsuleHeight / 2, 0};
      level.walkers[static_cast<std::size_t>(i)]->setWorldTransform(
          btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
    }
    level.world.performDiscreteCollisionDetection();
  }
}
BENCHMARK(BulletCollisionStep)->Unit(benchmark::kMicrosecond);

// Rays of 30 m across the level at chest height, as sight checks are.
void RaycastsPerSecond(benchmark::State& state) {
  EngineLevel level;
  std::vector<std::pair<Vector3, Vector3>> rays;
  for (int i = 0; i < 256; ++i) {
    const float angle = static_cast<float>(i) * 2.39996f;
    // Rays start 1.45 above the ground's top and drop 0.05 for each metre across, so one that
    // meets nothing else reaches the ground after about 29 m, just within the 30 m limit.
    rays.push_back({TheLevel().Walker(i % kCharacters, i) + Vector3{0, 1.4f, 0}, {std::cos(angle), -0.05f, std::sin(angle)}});
  }
  std::size_t i = 0, hits = 0;
  torvu::RaycastHit hit;
  for (auto _ : state) {
    const auto& ray = rays[i++ % rays.size()];
    hits += torvu::Physics::Raycast(ray.first, ray.second, &hit, 30) ? 1 : 0;
  }
  // Keeps the hit count in use, so the compiler cannot drop the casts' results.
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(RaycastsPerSecond);

// A 100 m square of ground with 30 crates, from colliders to a mesh Detour can answer on.
void BuildNavMesh(benchmark::State& state) {
  torvu::Engine engine;
  torvu::GameObject* ground = torvu::GameObject::Create("ground");
  ground->transform().localPosition = {0, -0.5f, 0};
  ground->AddComponent<torvu::BoxCollider>()->size = {100, 1, 100};
  for (int i = 0; i < 30; ++i) {
    torvu::GameObject* crate = torvu::GameObject::Create("crate");
    // Six columns by five rows, 17 m apart; i / 6 is meant as integer division. Crate 29 is in
    // column 5, row 4, at x = 45, z = 28. Depths run through 2, 3 and 4 m.
    crate->transform().localPosition = {-40 + 17.0f * static_cast<float>(i % 6), 1, -40 + 17.0f * static_cast<float>(i / 6)};
    crate->AddComponent<torvu::BoxCollider>()->size = {3, 2, 2 + static_cast<float>(i % 3)};
  }
  // Done once outside the loop: the colliders never change, so each iteration times a full build
  // from the same input.
  torvu::Physics::SyncTransforms();
  for (auto _ : state) benchmark::DoNotOptimize(torvu::NavMesh::Build());
}
BENCHMARK(BuildNavMesh)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
