// Cost of one desktop frame (game step, world and interface drawing, buffer
// swap) with Mesa's software OpenGL, in milliseconds of wall time per frame.
// Needs a display: run it under `xvfb-run -a -s "-screen 0 1280x720x24"`.
//   Menu          the main menu
//   CharacterSelection  the character screen: its display model, orbit camera, bars and tabs
//   LevelSelection      the level screen: ten level buttons and the mission's objective
//   RenderCheck   every built-in shape and interface piece (the smoke test's scene)
//   Battlefield   RenderCheck with 400 more shapes standing on the ground
//   Mission       the watchtower level in play, two seconds in: its world, HUD and
//                 map. Besides the frame's wall time it reports the main thread's CPU
//                 time per frame for the game step (simulation, AI, interface layout)
//                 as game_cpu_ms, and for drawing the interface once more with a
//                 renderer of the bench's own (its quads, text and driver calls) as
//                 interface_cpu_ms; the sum is what a frame costs the game and its
//                 interface before the world's drawing.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <time.h>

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
#include "engine/platform/network.h"
#include "engine/platform/player_prefs.h"
#include "engine/render/ui_renderer.h"
#include "engine/render/viewport.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_events.h"
#include "engine/ui/ui_layout.h"
#include "game/core/player_prefs_manager.h"
#include "game/menus/canvas_handler.h"
#include "game/mission/game_rules.h"
#include "game/mission/level_objective_menu_manager.h"

namespace {

constexpr int kExtraShapes = 400;
constexpr int kTimedStoryLevel = 3;

double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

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

// Opens a screen of the main-menu scene, as its button would.
void OpenMenuScreen(torvu::MenuNames screen) {
  if (torvu::CanvasHandler* canvas = torvu::CanvasHandler::Instance()) canvas->ShowMenu(screen);
}

void RenderFrame(benchmark::State& state, const std::string& scene, bool testAssets,
                 const std::function<void()>& setUp = {}) {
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
    for (auto _ : state) {
      host.PumpEvents();
      engine.Step(1.0 / 60);
      host.PresentFrame();
      glFinish();  // the software rasteriser's work belongs to the frame
    }
    state.counters["draw_calls"] = host.drawCallsLastFrame();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  }
  torvu::Assets::SetRoot({});
  std::filesystem::remove_all(data);
}

// The watchtower level's objective screen left with play, as the player does.
bool StartMission(torvu::Engine& engine) {
  for (auto* screen : engine.world().FindObjectsOfType<torvu::LevelObjectiveMenuManager>()) {
    screen->OnClick_PlayButton();
    return true;
  }
  return false;
}

void Mission(benchmark::State& state) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    state.SkipWithError("no display: run under xvfb-run -a -s \"-screen 0 1280x720x24\"");
    return;
  }
  std::filesystem::path data = std::filesystem::temp_directory_path() / "torvu-bench-render-mission";
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  torvu::Assets::SetRoot(std::filesystem::path(TORVU_SOURCE_DIR) / "assets");
  {
    torvu::Engine engine(1);
    torvu::InstallGameRules(engine);
    torvu::DataFolder::SetPath(data);
    torvu::PlayerPrefs::Open(data);
    torvu::Network::SetOverride(true);
    torvu::DesktopHost host(engine);
    std::string error;
    torvu::UiRenderer interface;
    if (!host.Open(torvu::DesktopHost::kDefaultWidth, torvu::DesktopHost::kDefaultHeight, &error) ||
        !interface.Init(&error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    host.window().SetVsync(false);
    torvu::PlayerPrefsManager::SetMode(1);
    torvu::PlayerPrefsManager::SetCurrentLevelOfStoryOne(kTimedStoryLevel);
    torvu::SceneManager::LoadScene("StoryOne_Levels");
    auto frames = [&](int n) {
      for (int i = 0; i < n; ++i) {
        host.PumpEvents();
        engine.Step(1.0 / 60);
        host.PresentFrame();
      }
    };
    frames(2);
    if (!StartMission(engine)) {
      state.SkipWithError("the level has no objective screen");
      return;
    }
    frames(120);
    const int width = host.window().pixelWidth(), height = host.window().pixelHeight();
    double game = 0, drawing = 0;
    for (auto _ : state) {
      host.PumpEvents();
      double start = ThreadCpuSeconds();
      engine.Step(1.0 / 60);
      double stepped = ThreadCpuSeconds();
      const torvu::UiLayout& layout = engine.Use<torvu::UiLayout>();
      interface.Draw(layout, engine.Find<torvu::UiEvents>(), torvu::Letterbox(width, height, {1920, 1080}), width,
                     height, engine.time().unscaledTime);
      double drawn = ThreadCpuSeconds();
      game += stepped - start;
      drawing += drawn - stepped;
      host.PresentFrame();
      glFinish();
    }
    const double frameCount = static_cast<double>(state.iterations());
    state.counters["game_cpu_ms"] = 1000 * game / frameCount;
    state.counters["interface_cpu_ms"] = 1000 * drawing / frameCount;
    state.counters["game_and_interface_cpu_ms"] = 1000 * (game + drawing) / frameCount;
    state.counters["draw_calls"] = host.drawCallsLastFrame();
  }
  torvu::Assets::SetRoot({});
  torvu::Network::SetOverride(std::nullopt);
  torvu::DataFolder::ResetForTests();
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

BENCHMARK(Menu)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CharacterSelection)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(LevelSelection)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RenderCheck)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Battlefield)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Mission)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
