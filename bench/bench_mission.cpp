// A story mission played headless from its objective screen to its result:
// the watchtower level (story level 4) is started with play and left to its
// clock, which ends it after 59 s of game time. Reported: the game seconds
// simulated per second of the process's CPU (how much faster than real time
// a mission runs headless) and the process's peak memory. Then one frame of
// that mission in play (AI, characters, physics, HUD, clock) against a floor
// that does the mission's collision and crowd work with the libraries alone:
// Bullet's collision world of the level's static triangles and the same
// moving capsules, and a DetourCrowd of the same agents on the same mesh,
// sent after the player and stopped within reach of it as the AI does.
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>
#include <sys/resource.h>
#include <time.h>

#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/navigation/detour_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/network.h"
#include "engine/platform/player_prefs.h"
#include "engine/physics/physics_system.h"
#include "engine/scene/scene_manager.h"
#include "game/core/player_prefs_manager.h"
#include "game/mission/game_rules.h"
#include "game/mission/hud_menu_manager.h"
#include "game/mission/level_objective_menu_manager.h"
#include "tests/engine/platform/temp_folder.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kTimedStoryLevel = 3;

double ProcessCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

double PeakMemoryMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kibibytes on Linux
}

// The first story scene with the timed level chosen, as level selection leaves it.
struct Mission {
  torvu::testing::TempFolder folder;
  std::unique_ptr<torvu::Engine> engine;

  Mission() {
    engine = std::make_unique<torvu::Engine>(1);
    torvu::InstallGameRules(*engine);
    torvu::DataFolder::SetPath(folder.path());
    torvu::PlayerPrefs::Open(folder.path());
    torvu::Network::SetOverride(true);
    torvu::PlayerPrefsManager::SetMode(1);
    torvu::PlayerPrefsManager::SetCurrentLevelOfStoryOne(kTimedStoryLevel);
    torvu::SceneManager::LoadScene("StoryOne_Levels");
    Frames(2);
  }
  ~Mission() {
    engine.reset();
    torvu::Network::SetOverride(std::nullopt);
    torvu::DataFolder::ResetForTests();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Step(kFrame);
  }
  bool PressPlay() {
    for (auto* screen : engine->world().FindObjectsOfType<torvu::LevelObjectiveMenuManager>()) {
      screen->OnClick_PlayButton();
      return true;
    }
    return false;
  }
  bool ResultShown() const {
    torvu::HudMenuManager* hud = torvu::HudMenuManager::Instance();
    return hud && hud->gameOverMenu && hud->gameOverMenu->activeSelf();
  }
};

void StoryMissionToResult(benchmark::State& state) {
  double simulated = 0, cpu = 0;
  for (auto _ : state) {
    Mission mission;
    if (!mission.PressPlay()) {
      state.SkipWithError("the level has no objective screen");
      return;
    }
    const double cpuStart = ProcessCpuSeconds();
    int frames = 0;
    while (!mission.ResultShown() && frames < 60 * 120) {
      mission.Frames(1);
      ++frames;
    }
    cpu += ProcessCpuSeconds() - cpuStart;
    if (!mission.ResultShown()) {
      state.SkipWithError("the mission did not end within two minutes");
      return;
    }
    simulated += frames * kFrame;
  }
  state.counters["game_s_per_cpu_s"] = simulated / cpu;
  state.counters["mission_game_s"] = simulated / static_cast<double>(state.iterations());
  state.counters["peak_MiB"] = PeakMemoryMiB();
}
BENCHMARK(StoryMissionToResult)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(3);

// One frame of the mission in play: a few seconds in, the raiders about and the clock running.
void MissionFrame(benchmark::State& state) {
  std::unique_ptr<Mission> mission;
  auto start = [&mission] {
    mission.reset();
    mission = std::make_unique<Mission>();
    mission->PressPlay();
    mission->Frames(120);
  };
  start();
  for (auto _ : state) {
    mission->Frames(1);
    if (mission->ResultShown()) {  // the clock ran out: a fresh mission
      state.PauseTiming();
      start();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(MissionFrame)->Unit(benchmark::kMicrosecond);

struct CrowdFree {
  void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
};
struct QueryFree {
  void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};

// The mission's collision and crowd work as the libraries alone would do it,
// set up from the mission in play.
struct LibraryMission {
  torvu::NavMeshData mesh;
  std::unique_ptr<dtNavMeshQuery, QueryFree> query{dtAllocNavMeshQuery()};
  std::unique_ptr<dtCrowd, CrowdFree> crowd{dtAllocCrowd()};
  dtQueryFilter filter;
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &configuration};
  std::vector<float> vertices;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> triangles;
  std::unique_ptr<btBvhTriangleMeshShape> level;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  std::vector<btCollisionObject*> agentCapsules;
  std::vector<float> agentLift;
  dtPolyRef playerRef = 0;
  float playerAt[3] = {0, 0, 0};
  int agents = 0;
  long steps = 0;

  explicit LibraryMission(torvu::World& scene) {
    const torvu::StaticGeometry geometry = torvu::Physics::CollectStaticGeometry();
    std::string problem;
    mesh = torvu::LoadNavMeshTile(torvu::BuildNavMeshTile(geometry, {0.4f}, &problem));
    query->init(mesh.get(), 4096);
    std::vector<torvu::NavMeshAgent*> onMesh;
    for (torvu::NavMeshAgent* agent : scene.FindObjectsOfType<torvu::NavMeshAgent>())
      if (agent->isOnNavMesh()) onMesh.push_back(agent);
    agents = static_cast<int>(onMesh.size());
    crowd->init(std::max(agents, 1), 2, mesh.get());
    dtObstacleAvoidanceParams low = *crowd->getObstacleAvoidanceParams(3);
    low.adaptiveDivs = 5;
    low.adaptiveRings = 2;
    low.adaptiveDepth = 1;
    crowd->setObstacleAvoidanceParams(0, &low);
    AddLevel(geometry);
    for (torvu::CapsuleCollider* capsule : scene.FindObjectsOfType<torvu::CapsuleCollider>())
      if (capsule->attachedRigidbody() && capsule->isActiveAndEnabled() && !capsule->isTrigger)
        AddCapsule(*capsule, capsule->gameObject()->GetComponent<torvu::NavMeshAgent>());
    if (torvu::GameObject* player = torvu::GameObject::FindWithTag("Player")) {
      const float extents[3] = {2, 4, 2};
      query->findNearestPoly(torvu::Floats(player->transform().position()), extents, &filter, &playerRef, playerAt);
    }
    for (torvu::NavMeshAgent* agent : onMesh) {
      dtCrowdAgentParams p{};
      p.radius = agent->radius;
      p.height = agent->height;
      p.maxAcceleration = agent->acceleration;
      p.maxSpeed = agent->speed;
      p.collisionQueryRange = p.radius * 12;
      p.pathOptimizationRange = p.radius * 30;
      p.separationWeight = 2;
      p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                      DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
      p.obstacleAvoidanceType =
          agent->obstacleAvoidanceType == torvu::ObstacleAvoidanceType::HighQualityObstacleAvoidance ? 3 : 0;
      const torvu::Vector3 feet = agent->transform().position() - torvu::Vector3{0, agent->baseOffset, 0};
      crowd->addAgent(torvu::Floats(feet), &p);
    }
    world.performDiscreteCollisionDetection();
  }
  ~LibraryMission() {
    for (auto& object : objects) world.removeCollisionObject(object.get());
  }
  btCollisionObject* Add(btCollisionShape* shape, const btTransform& at, bool kinematic) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(shape);
    object->setWorldTransform(at);
    object->setCollisionFlags(kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT);
    object->forceActivationState(kinematic ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    if (kinematic) world.addCollisionObject(object.get(), btBroadphaseProxy::KinematicFilter, btBroadphaseProxy::AllFilter);
    else world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    objects.push_back(std::move(object));
    return objects.back().get();
  }
  void AddLevel(const torvu::StaticGeometry& geometry) {
    for (const torvu::Vector3& v : geometry.vertices) vertices.insert(vertices.end(), {v.x, v.y, v.z});
    indices = geometry.triangles;
    if (indices.empty()) return;
    triangles = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(indices.size() / 3), indices.data(), 3 * static_cast<int>(sizeof(int)),
        static_cast<int>(geometry.vertices.size()), vertices.data(), 3 * static_cast<int>(sizeof(float)));
    level = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
    Add(level.get(), btTransform::getIdentity(), false);
  }
  void AddCapsule(const torvu::CapsuleCollider& capsule, const torvu::NavMeshAgent* agent) {
    shapes.push_back(std::make_unique<btCapsuleShape>(capsule.radius, std::max(0.0f, capsule.height - 2 * capsule.radius)));
    const torvu::Vector3 middle = capsule.transform().TransformPoint(capsule.center);
    btCollisionObject* object = Add(shapes.back().get(), btTransform(btQuaternion::getIdentity(), btVector3(middle.x, middle.y, middle.z)), true);
    if (!agent || !agent->isOnNavMesh()) return;
    agentCapsules.push_back(object);
    agentLift.push_back(middle.y - (agent->transform().position().y - agent->baseOffset));
  }
  // As the AI does at each look about: run for the player, stop within reach.
  void Retarget() {
    for (int i = 0; i < agents; ++i) {
      const dtCrowdAgent& agent = *crowd->getAgent(i);
      const float dx = agent.npos[0] - playerAt[0], dz = agent.npos[2] - playerAt[2];
      const bool inReach = dx * dx + dz * dz <= 1.8f * 1.8f;
      if (inReach && agent.targetState != DT_CROWDAGENT_TARGET_NONE) crowd->resetMoveTarget(i);
      else if (!inReach && playerRef && agent.targetState == DT_CROWDAGENT_TARGET_NONE)
        crowd->requestMoveTarget(i, playerRef, playerAt);
    }
  }
  void Step() {
    if (steps++ % 10 == 0) Retarget();
    crowd->update(0.02f, nullptr);
    for (std::size_t i = 0; i < agentCapsules.size() && i < static_cast<std::size_t>(agents); ++i) {
      const float* at = crowd->getAgent(static_cast<int>(i))->npos;
      agentCapsules[i]->setWorldTransform(
          btTransform(btQuaternion::getIdentity(), btVector3(at[0], at[1] + agentLift[i], at[2])));
    }
    world.performDiscreteCollisionDetection();
  }
};

// The floor, as often as the mission's frames step it (50 fixed steps in 60 frames).
void MissionLibraryFloor(benchmark::State& state) {
  Mission mission;
  mission.PressPlay();
  mission.Frames(120);
  LibraryMission floor(mission.engine->world());
  long frame = 0;
  for (auto _ : state)
    if (frame++ % 6 != 5) floor.Step();
  state.counters["agents"] = floor.agents;
}
BENCHMARK(MissionLibraryFloor)->Unit(benchmark::kMicrosecond);

// Keeps the frame's and the floor's times, to compare them at the end of the run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) times[run.run_name.function_name] = run.GetAdjustedCPUTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  auto frame = reporter.times.find("MissionFrame"), floor = reporter.times.find("MissionLibraryFloor");
  if (frame != reporter.times.end() && floor != reporter.times.end() && floor->second > 0)
    std::printf("mission frame: %.2fx the libraries' collision and crowd work alone\n", frame->second / floor->second);
  return 0;
}
