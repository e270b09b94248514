// Cost of one desktop frame (game step, world and interface drawing, buffer
// swap) with Mesa's software OpenGL, in milliseconds of wall time per frame.
// Needs a display: run it under `xvfb-run -a -s "-screen 0 1280x720x24"`.
//   Menu          the main menu
//   CharacterSelection  the character screen: its display model, orbit camera, bars and tabs
//   LevelSelection      the level screen: ten level buttons and the mission's objective
//   RenderCheck   every built-in shape and interface piece (the smoke test's scene)
//   Battlefield   RenderCheck with 400 more shapes standing on the ground
//   Mission       story level 4 in play: the player and three raiders as posed figures, the HUD
// Besides the wall time, `game_cpu_ms` is the main thread's processor time for
// the game's step and `draw_cpu_ms` for drawing the world and the interface
// (handing the work to OpenGL; the software rasteriser's own threads are not in it).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "app/desktop_host.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/platform/application.h"
#include "engine/platform/data_folder.h"
#include "engine/scene/asset.h"
#include "engine/scene/scene_manager.h"
#include "game/core/player_prefs_manager.h"
#include "game/menus/canvas_handler.h"
#include "game/mission/level_objective_menu_manager.h"

namespace {

constexpr int kExtraShapes = 400;

void AddBattlefield() {
  const torvu::PrimitiveType shapes[] = {torvu::PrimitiveType::Capsule, torvu::PrimitiveType::Box,
                                         torvu::PrimitiveType::Cylinder, torvu::PrimitiveType::Cone};
  for (int i = 0; i < kExtraShapes; ++i) {
    torvu::GameObject* soldier = torvu::GameObject::Create("Soldier " + std::to_string(i));
    soldier->transform().localPosition = {static_cast<float>(i % 20) - 10, 1, static_cast<float>(i / 20) + 2};
    soldier->transform().localScale = {0.6f, 0.6f, 0.6f};
    auto* renderer = soldier->AddComponent<torvu::MeshRenderer>();
    renderer->shape = shapes[i % 4];
    renderer->color = {0.2f + 0.002f * static_cast<float>(i), 0.3f, 0.6f, 1};
  }
}

double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Opens a screen of the main-menu scene, as its button would.
void OpenMenuScreen(torvu::MenuNames screen) {
  if (torvu::CanvasHandler* canvas = torvu::CanvasHandler::Instance()) canvas->ShowMenu(screen);
}

void RenderFrame(benchmark::State& state, const std::string& scene, bool testAssets,
                 const std::function<void()>& setUp = {}, const std::function<void()>& beforeLoad = {}) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    state.SkipWithError("no display: run under xvfb-run -a -s \"-screen 0 1280x720x24\"");
    return;
  }
  std::filesystem::path data = std::filesystem::temp_directory_path() / "torvu-bench-render";
  torvu::DataFolder::SetPath(data);
  torvu::Assets::SetRoot(testAssets ? std::filesystem::path(TORVU_SOURCE_DIR) / "tests/desktop/assets"
                                    : std::filesystem::path(TORVU_SOURCE_DIR) / "assets");
  {
    torvu::Engine engine(1);
    torvu::DesktopHost host(engine);
    std::string error;
    if (!host.Open(torvu::DesktopHost::kDefaultWidth, torvu::DesktopHost::kDefaultHeight, &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    host.window().SetVsync(false);
    if (beforeLoad) beforeLoad();
    torvu::SceneManager::LoadScene(scene);
    for (int i = 0; i < 5; ++i) {
      engine.Step(1.0 / 60);
      host.PresentFrame();
    }
    if (setUp) {
      setUp();
      for (int i = 0; i < 5; ++i) {
        engine.Step(1.0 / 60);
        host.PresentFrame();
      }
    }
    double gameCpu = 0, drawCpu = 0;
    for (auto _ : state) {
      host.PumpEvents();
      const double start = ThreadCpuSeconds();
      engine.Step(1.0 / 60);
      const double stepped = ThreadCpuSeconds();
      host.PresentFrame();
      drawCpu += ThreadCpuSeconds() - stepped;
      gameCpu += stepped - start;
      glFinish();  // the software rasteriser's work belongs to the frame
    }
    const double frames = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["game_cpu_ms"] = gameCpu * 1000 / frames;
    state.counters["draw_cpu_ms"] = drawCpu * 1000 / frames;
    state.counters["draw_calls"] = host.drawCallsLastFrame();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  }
  torvu::Assets::SetRoot({});
  std::filesystem::remove_all(data);
}

void Menu(benchmark::State& state) { RenderFrame(state, "Menu", false); }
void CharacterSelection(benchmark::State& state) {
  RenderFrame(state, "Menu", false, [] { OpenMenuScreen(torvu::MenuNames::CHARACTER_SELECTION); });
}
void LevelSelection(benchmark::State& state) {
  RenderFrame(state, "Menu", false, [] { OpenMenuScreen(torvu::MenuNames::LEVEL_SELECTION); });
}
void RenderCheck(benchmark::State& state) { RenderFrame(state, "RenderCheck", true); }
void Battlefield(benchmark::State& state) { RenderFrame(state, "RenderCheck", true, &AddBattlefield); }
void Mission(benchmark::State& state) {
  auto play = [] {
    if (auto* objective = torvu::Engine::Get().world().FindObjectOfType<torvu::LevelObjectiveMenuManager>())
      objective->OnClick_PlayButton();
  };
  auto storyLevelFour = [] {
    torvu::PlayerPrefsManager::SetMode(1);
    torvu::PlayerPrefsManager::SetCurrentLevelOfStoryOne(3);
  };
  RenderFrame(state, "StoryOne_Levels", false, play, storyLevelFour);
}

BENCHMARK(Menu)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CharacterSelection)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(LevelSelection)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RenderCheck)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Battlefield)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Mission)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
