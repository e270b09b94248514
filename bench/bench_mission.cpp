// A story mission played headless from its objective screen to its result:
// the watchtower level (story level 4) is started with play and left to its
// clock, which ends it after 59 s of game time. Reported: the game seconds
// simulated per second of the process's CPU (how much faster than real time
// a mission runs headless) and the process's peak memory. Then one frame of
// that mission in play (AI, characters, physics, HUD, clock) against the bare
// physics step of the same world.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <memory>
#include <optional>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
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

// The collision world of the same mission stepped alone, as often as a frame steps it.
void MissionBarePhysicsStep(benchmark::State& state) {
  Mission mission;
  mission.PressPlay();
  mission.Frames(120);
  torvu::PhysicsSystem& physics = torvu::PhysicsSystem::Get();
  for (auto _ : state) physics.Step();
}
BENCHMARK(MissionBarePhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
