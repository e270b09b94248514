// N enemies chasing the player across open ground: one fixed step of the
// engine (the AI looking and steering, the crowd, the collision world)
// against a floor that does the same with the libraries alone: a DetourCrowd
// of the same agents on the same mesh, stopped within reach of the player and
// sent on again as the AI does, with the same avoidance for near and far
// agents, and Bullet's collision world of the same capsules and ground.
// Reported per step, at 10 to 1,000 agents: `floor_us` and `ratio`.
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/navigation/detour_mesh.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "packages/ai/character_ai.h"
#include "packages/character/character_health.h"

namespace {

using torvu::Vector3;
using Clock = std::chrono::steady_clock;

constexpr float kStep = 0.02f;
// At 0.02 s a step, the warm-up covers half a second and the timed part three seconds.
constexpr int kWarmUpSteps = 25;
constexpr int kTimedSteps = 150;
// Reaches 100 m either way from the player, so the 60 m spiral starts well inside it.
constexpr float kGround = 200;
constexpr float kRadius = 0.4f, kHeight = 1.8f;
constexpr float kRunSpeed = 4, kReach = 1.8f, kNearPlayer = 20;

// Enemy i of n: on a spiral out from the player, from 6 m to 60 m away.
Vector3 EnemyStart(int i, int n) {
  // `t` runs from 0 to 1, and its square root spreads the enemies roughly evenly by area rather
  // than by distance. For n = 10, i = 0 starts at 6 m, i = 3 at about 37 m and i = 9 at 60 m; max
  // keeps n = 1 from dividing by zero.
  const float t = static_cast<float>(i) / static_cast<float>(std::max(n - 1, 1));
  const float angle = static_cast<float>(i) * 2.39996f;
  const float distance = 6 + 54 * std::sqrt(t);
  return {distance * std::cos(angle), 0, distance * std::sin(angle)};
}

// Builds the ground in an engine of its own that ends on return; only the collected geometry goes
// on, as the source of LibraryChase's mesh.
torvu::StaticGeometry GroundGeometry() {
  torvu::Engine engine;
  torvu::GameObject* ground = torvu::GameObject::Create("Ground");
  ground->transform().localPosition = {0, -0.5f, 0};
  ground->AddComponent<torvu::BoxCollider>()->size = {kGround, 1, kGround};
  torvu::Physics::SyncTransforms();
  return torvu::Physics::CollectStaticGeometry();
}

struct EngineChase {
  torvu::Engine engine;

  explicit EngineChase(int enemies) {
    torvu::GameObject* ground = torvu::GameObject::Create("Ground");
    ground->transform().localPosition = {0, -0.5f, 0};
    ground->AddComponent<torvu::BoxCollider>()->size = {kGround, 1, kGround};
    torvu::GameObject* player = Character("Player", {0, 0, 0});
    // With this much health, and enemies whose attacks deal 0 damage, the player does not die
    // partway through the timing.
    player->GetComponent<torvu::CharacterHealth>()->maxHealth = 1e9f;
    player->GetComponent<torvu::CharacterHealth>()->currentHealth = 1e9f;
    for (int i = 0; i < enemies; ++i) {
      torvu::GameObject* enemy = Character("Enemy", EnemyStart(i, enemies));
      enemy->AddComponent<torvu::NavMeshAgent>()->radius = kRadius;
      auto* ai = enemy->AddComponent<torvu::CharacterAI>();
      // The ranges exceed the 60 m of the farthest start and the field of view is a full circle,
      // so neither distance nor facing should keep an enemy from noticing the player at the
      // outset.
      ai->perception.fieldOfView = 360;
      ai->perception.maxDetectDistance = 100;
      ai->perception.distanceToLostTarget = 200;
      ai->runSpeed = kRunSpeed;
      ai->attackReach = kReach;
      ai->attackDamage = 0;
      ai->nearPlayerDistance = kNearPlayer;
    }
    torvu::Physics::SyncTransforms();
    torvu::NavMesh::Build();
  }
  static torvu::GameObject* Character(const char* tag, Vector3 at) {
    torvu::GameObject* object = torvu::GameObject::Create(tag);
    object->tag = tag;
    object->transform().localPosition = at;
    object->AddComponent<torvu::Rigidbody>();
    auto* capsule = object->AddComponent<torvu::CapsuleCollider>();
    capsule->radius = kRadius;
    capsule->height = kHeight;
    // Centred 0.9 m up, so the object's position is at the capsule's feet, on the ground's top at
    // y = 0.
    capsule->center = {0, kHeight / 2, 0};
    object->AddComponent<torvu::CharacterHealth>();
    return object;
  }
  void Step() { engine.Step(kStep); }
};

struct CrowdFree {
  void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
};
struct QueryFree {
  void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};

// The floor's side of the comparison. Member order matters: the query and the crowd use `mesh`,
// and `world` uses the dispatcher, broadphase and configuration, so each is declared after what it
// depends on and destroyed before it.
struct LibraryChase {
  torvu::NavMeshData mesh;
  std::unique_ptr<dtNavMeshQuery, QueryFree> query{dtAllocNavMeshQuery()};
  std::unique_ptr<dtCrowd, CrowdFree> crowd{dtAllocCrowd()};
  dtQueryFilter filter;
  dtPolyRef playerRef = 0;
  float playerOnMesh[3] = {0, 0, 0};
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &configuration};
  btBoxShape groundShape{btVector3(kGround / 2, 0.5f, kGround / 2)};
  // Bullet's capsule height leaves out the two round ends: 1.8 - 2 * 0.4 = 1.0 m between their
  // centres.
  btCapsuleShape capsuleShape{kRadius, kHeight - 2 * kRadius};
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  std::vector<btCollisionObject*> capsules;  // the player's, then each agent's
  long steps = 0;
  int agents = 0;

  LibraryChase(int enemies, const torvu::StaticGeometry& geometry) : agents(enemies) {
    std::string problem;
    mesh = torvu::LoadNavMeshTile(torvu::BuildNavMeshTile(geometry, {}, &problem));
    query->init(mesh.get(), 4096);
    crowd->init(std::max(256, enemies), 2, mesh.get());
    // Slot 3 is copied and given a sparser sampling in slot 0; Params picks 3 for agents near the
    // player and 0 for the rest.
    dtObstacleAvoidanceParams low = *crowd->getObstacleAvoidanceParams(3);
    low.adaptiveDivs = 5;
    low.adaptiveRings = 2;
    low.adaptiveDepth = 1;
    crowd->setObstacleAvoidanceParams(0, &low);
    const float extents[3] = {2, 4, 2};
    const float origin[3] = {0, 0, 0};
    query->findNearestPoly(origin, extents, &filter, &playerRef, playerOnMesh);
    // Bullet then refreshes bounds only for active objects: the capsules, which Add keeps awake,
    // but not the sleeping ground.
    world.setForceUpdateAllAabbs(false);
    Add(&groundShape, {0, -0.5f, 0}, false);
    capsules.push_back(Add(&capsuleShape, {0, kHeight / 2, 0}, true));
    for (int i = 0; i < enemies; ++i) {
      float at[3];
      dtPolyRef ref = 0;
      const Vector3 start = EnemyStart(i, enemies);
      // Detour reads three floats from this address, so Vector3 must keep x, y and z side by side.
      query->findNearestPoly(&start.x, extents, &filter, &ref, at);
      const dtCrowdAgentParams params = Params(Near(start));
      // A fresh crowd hands out indexes from 0, which lets Retarget and Step use i for the agent
      // and i + 1 for its capsule.
      crowd->addAgent(at, &params);
      capsules.push_back(Add(&capsuleShape, start + Vector3{0, kHeight / 2, 0}, true));
    }
    world.performDiscreteCollisionDetection();
  }
  // The world still refers to these objects, and `objects` is destroyed before it, so they have to
  // be taken out first.
  ~LibraryChase() {
    for (auto& object : objects) world.removeCollisionObject(object.get());
  }
  static bool Near(Vector3 at) { return std::sqrt(at.x * at.x + at.z * at.z) <= kNearPlayer; }
  static dtCrowdAgentParams Params(bool near) {
    dtCrowdAgentParams p{};
    p.radius = kRadius;
    p.height = 2;
    p.maxAcceleration = 8;
    p.maxSpeed = kRunSpeed;
    p.collisionQueryRange = kRadius * 12;
    p.pathOptimizationRange = kRadius * 30;
    p.separationWeight = 2;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = near ? 3 : 0;
    return p;
  }
  btCollisionObject* Add(btCollisionShape* shape, Vector3 at, bool kinematic) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(shape);
    object->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
    object->setCollisionFlags(kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT);
    object->forceActivationState(kinematic ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    if (kinematic) world.addCollisionObject(object.get(), btBroadphaseProxy::KinematicFilter, btBroadphaseProxy::AllFilter);
    else world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    objects.push_back(std::move(object));
    return objects.back().get();
  }
  // What the AI asks of the crowd: every look about (a fifth of a second),
  // stop within reach of the player or run for it, and choose the avoidance
  // by how near the player the agent is.
  void Retarget() {
    for (int i = 0; i < agents; ++i) {
      const dtCrowdAgent& agent = *crowd->getAgent(i);
      const Vector3 at = torvu::ToVector(agent.npos);
      // Requests go out only on a change: an agent coming from 2 m to 1.5 m is stopped once, and
      // one pushed back out to 2 m is sent again, without a new path request at each look.
      const bool inReach = std::sqrt(at.x * at.x + at.z * at.z) <= kReach;
      if (inReach && agent.targetState != DT_CROWDAGENT_TARGET_NONE) crowd->resetMoveTarget(i);
      else if (!inReach && agent.targetState == DT_CROWDAGENT_TARGET_NONE)
        crowd->requestMoveTarget(i, playerRef, playerOnMesh);
      if ((agent.params.obstacleAvoidanceType == 3) != Near(at)) {
        const dtCrowdAgentParams params = Params(Near(at));
        crowd->updateAgentParameters(i, &params);
      }
    }
  }
  void Step() {
    // Looks at steps 0, 10, 20 and so on, 0.2 s apart; the first look gives the agents their first
    // target.
    if (steps++ % 10 == 0) Retarget();
    crowd->update(kStep, nullptr);
    for (int i = 0; i < agents; ++i) {
      const float* at = crowd->getAgent(i)->npos;
      // Index 0 is the player's capsule. The crowd's position is at the feet, so the centre sits
      // 0.9 m higher.
      capsules[static_cast<std::size_t>(i) + 1]->setWorldTransform(
          btTransform(btQuaternion::getIdentity(), btVector3(at[0], at[1] + kHeight / 2, at[2])));
    }
    world.performDiscreteCollisionDetection();
  }
};

// Works on either chase, needing only Step, and returns the mean seconds of a timed step after the
// untimed warm-up.
template <class World>
double SecondsPerStep(World& world) {
  for (int i = 0; i < kWarmUpSteps; ++i) world.Step();
  const auto start = Clock::now();
  for (int i = 0; i < kTimedSteps; ++i) world.Step();
  return std::chrono::duration<double>(Clock::now() - start).count() / kTimedSteps;
}

// Each iteration builds both worlds afresh (not timed) and times the same
// three seconds of the chase in each, turn about.
void ChaseStepAgainstLibraries(benchmark::State& state) {
  const int enemies = static_cast<int>(state.range(0));
  const torvu::StaticGeometry geometry = GroundGeometry();
  double engineSeconds = 0, floorSeconds = 0;
  for (auto _ : state) {
    double engineStep = 0;
    {
      // The inner block ends the engine's world before the floor's is built and timed.
      EngineChase chase(enemies);
      engineStep = SecondsPerStep(chase);
    }
    LibraryChase floor(enemies, geometry);
    const double floorStep = SecondsPerStep(floor);
    engineSeconds += engineStep;
    floorSeconds += floorStep;
    state.SetIterationTime(engineStep);
  }
  // Totals are averaged over the iterations and turned into µs: 0.0005 s over 5 iterations gives
  // 100.
  state.counters["floor_us"] = floorSeconds / static_cast<double>(state.iterations()) * 1e6;
  state.counters["us_per_agent"] = engineSeconds / static_cast<double>(state.iterations()) * 1e6 / enemies;
  state.counters["ratio"] = engineSeconds / floorSeconds;
}
// The manual time is the mean of a single step, so the fixed count of 5 keeps the library from
// repeating the untimed builds until such small times add up to its minimum.
BENCHMARK(ChaseStepAgainstLibraries)
    ->Arg(10)->Arg(50)->Arg(200)->Arg(500)->Arg(1000)
    ->Iterations(5)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
