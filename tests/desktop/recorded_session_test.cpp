// A window session recorded with the player's input as SDL events (the mouse,
// a finger, keys, frames of uneven length) and replayed by `torvu --headless
// --script` on a fresh data folder: the replay stores the same progress.
// The preference stores are compared value for value (every key the game
// knows): each is an SQLite file, whose pages and journal depend on when the
// writes were committed, not only on what they hold. The saved game is
// compared byte for byte: it is written whole from the same record.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "app/desktop_host.h"
#include "app/desktop_recorder.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/host/headless_host.h"
#include "engine/host/host_options.h"
#include "engine/platform/application.h"
#include "engine/platform/background_work.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/network.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/preference_keys.h"
#include "engine/platform/wall_clock.h"
#include "engine/render/viewport.h"
#include "engine/scene/scene_manager.h"
#include "engine/script/script_commands.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/click_operations.h"
#include "engine/ui/ui_dump.h"
#include "engine/ui/ui_layout.h"
#include "engine/web/web_request_system.h"
#include "game/mission/game_rules.h"

namespace torvu {
namespace {

namespace fs = std::filesystem;

// Uneven frames, one of them longer than the engine lets a frame be.
constexpr std::array<double, 6> kFrameLengths{1.0 / 60, 1.0 / 45, 0.0123456789, 0.05, 1.0 / 144, 0.5};

std::map<std::string, std::string> StoredPreferences(const fs::path& folder) {
  Engine engine;
  EXPECT_TRUE(PlayerPrefs::Open(folder));
  std::map<std::string, std::string> values;
  const PreferenceKeys& keys = PreferenceKeys::Registered();
  for (const PreferenceKeys::Key& key : keys.keys()) values[key.name] = PlayerPrefs::Describe(key.name);
  for (const PreferenceKeys::IndexedKeys& indexed : keys.indexed())
    for (int i = 0; i < indexed.count; ++i) {
      const std::string name = indexed.prefix + std::to_string(i);
      values[name] = PlayerPrefs::Describe(name);
    }
  engine.Quit();
  return values;
}

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class RecordedSession : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display: run under tests/desktop/with-virtual-display (ctest does)";
    work = fs::temp_directory_path() / ("torvu-recorded-" + std::to_string(::getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    Application::ResetForTests();
  }
  void TearDown() override {
    BackgroundWork::SetInline(false);
    WebRequestSystem::SetWaitForResults(false);
    WallClock::ResetForTests();
    Network::SetOverride(std::nullopt);
    DataFolder::ResetForTests();
    Application::ResetForTests();
    fs::remove_all(work);
  }

  // The window's point at the centre of `object`'s rect.
  SDL_Point WindowPointOf(GameObject* object) const {
    const Canvas* canvas = object->GetComponentInParent<Canvas>();
    const Vector2 reference = canvas ? canvas->referenceResolution : Vector2{1920, 1080};
    const PixelRect picture = Letterbox(host->window().pixelWidth(), host->window().pixelHeight(), reference);
    const float scale = CanvasScale(picture, reference);
    const Vector2 centre = UiLayout::RectOf(object).center();
    const float perPoint = host->window().pixelsPerPoint();
    return {static_cast<int>((static_cast<float>(picture.x) + centre.x * scale) / perPoint),
            static_cast<int>((static_cast<float>(picture.y) + centre.y * scale) / perPoint)};
  }

  GameObject* ActiveButton(const std::string& operation, const std::optional<std::string>& label = std::nullopt) {
    for (const UiDrawItem& item : engine->Use<UiLayout>().Build()) {
      GameObject* object = item.object.get();
      const Button* button = object ? object->GetComponent<Button>() : nullptr;
      if (!button || !button->isActiveAndEnabled() || !button->interactable) continue;
      if (label) {
        for (const std::string& shown : UiLabelsShownBy(*object))
          if (shown == *label) return object;
      } else if (ClickCalls(*object, operation, std::nullopt)) {
        return object;
      }
    }
    return nullptr;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) host->RunFrame(kFrameLengths[frame++ % kFrameLengths.size()]);
  }

  // Frames until a button calls `operation` (or shows `label`); that button.
  GameObject* FramesUntilButton(const std::string& operation, const std::optional<std::string>& label = std::nullopt) {
    for (int i = 0; i < 3000; ++i) {
      if (GameObject* button = ActiveButton(operation, label)) return button;
      Frames(1);
    }
    ADD_FAILURE() << "no button " << (label ? *label : operation) << " came up";
    return nullptr;
  }

  static void Push(SDL_Event event) { SDL_PushEvent(&event); }

  void MouseClick(GameObject* button) {
    const SDL_Point at = WindowPointOf(button);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = at.x;
    motion.motion.y = at.y;
    Push(motion);
    Frames(1);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = at.x;
    press.button.y = at.y;
    Push(press);
    Frames(2);
    press.type = SDL_MOUSEBUTTONUP;
    Push(press);
    Frames(2);
  }

  SDL_Event Finger(Uint32 type, float x, float y) const {
    SDL_Event touch{};
    touch.type = type;
    touch.tfinger.fingerId = 5;
    touch.tfinger.x = x / static_cast<float>(host->window().pixelWidth());
    touch.tfinger.y = y / static_cast<float>(host->window().pixelHeight());
    return touch;
  }

  // A finger down at the button, a little way across it, and up where it went.
  void FingerTap(GameObject* button) {
    const SDL_Point at = WindowPointOf(button);
    const float x = static_cast<float>(at.x), y = static_cast<float>(at.y);
    Push(Finger(SDL_FINGERDOWN, x, y));
    Frames(1);
    Push(Finger(SDL_FINGERMOTION, x + 1.5f, y));
    Frames(1);
    Push(Finger(SDL_FINGERUP, x + 2.25f, y + 0.5f));
    Frames(2);
  }

  // A finger drag on open ground turns the view.
  void FingerDragOnOpenGround() {
    const float x = static_cast<float>(host->window().pixelWidth()) * 0.5f;
    const float y = static_cast<float>(host->window().pixelHeight()) * 0.45f;
    Push(Finger(SDL_FINGERDOWN, x, y));
    Frames(1);
    for (int step = 1; step <= 4; ++step) {
      Push(Finger(SDL_FINGERMOTION, x + 7.5f * static_cast<float>(step), y - 2.0f * static_cast<float>(step)));
      Frames(1);
    }
    Push(Finger(SDL_FINGERUP, x + 30, y - 8));
    Frames(1);
  }

  void KeyTap(SDL_Scancode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = key;
    event.key.keysym.sym = SDL_GetKeyFromScancode(key);
    Push(event);
    Frames(3);
    event.type = SDL_KEYUP;
    Push(event);
    Frames(1);
  }

  fs::path work;
  Engine* engine = nullptr;
  DesktopHost* host = nullptr;
  std::size_t frame = 0;
};

TEST_F(RecordedSession, ReplaysHeadlessToTheSameStoredProgress) {
  std::string windowTime;
  const fs::path window = work / "window", replayed = work / "replayed", recording = work / "session.torvu";
  HostOptions options;
  options.seed = 7;
  options.network = true;
  options.startRun = &InstallGameRules;
  ASSERT_TRUE(DataFolder::SetPath(window));
  Network::SetOverride(true);
  {
    Engine run(options.seed);
    engine = &run;
    StartGame(run, options);
    DesktopHost desktop(run);
    host = &desktop;
    std::string error;
    const std::optional<std::string> renderer = ChosenRenderer(HostOptions{}, &error);
    ASSERT_TRUE(renderer) << error;
    desktop.window().UseOpenGlEs(*renderer == "gles");
    ASSERT_TRUE(desktop.Open(640, 360, &error)) << error;
    DesktopRecorder recorder;
    ASSERT_TRUE(desktop.StartRecording(recorder, recording, options, &error)) << error;

    // The first daily reward, by the mouse; its popup's OK by a finger.
    if (GameObject* open = FramesUntilButton("CanvasHandler.OnClick_OpenDailyReward")) MouseClick(open);
    if (GameObject* claim = FramesUntilButton("DailyRewardsInterface.OnClick_Claim")) MouseClick(claim);
    if (GameObject* ok = FramesUntilButton("", std::string("OK"))) FingerTap(ok);
    FingerDragOnOpenGround();
    KeyTap(SDL_SCANCODE_W);
    // The first mission, a few seconds of it.
    if (GameObject* play = FramesUntilButton("CanvasHandler.OnClick_Play")) MouseClick(play);
    Frames(240);
    EXPECT_NE(SceneManager::GetActiveScene(), "Menu") << "play did not start the first mission";
    recorder.Stop();
    std::ostringstream said;
    ScriptContext context{run, said, 1.0 / 60, [](int) {}};
    std::string unused;
    ASSERT_TRUE(ScriptCommands::Find("time")->run(context, ScriptLine::Parse("time"), &unused));
    windowTime = said.str();
    run.Quit();
  }
  engine = nullptr;
  host = nullptr;
  ASSERT_FALSE(::testing::Test::HasFailure());

  // The replay's clock at its end, after the recording's last frame: every frame came, each as long and as clamped.
  std::ofstream(recording, std::ios::app) << "time\n";
  const std::string command = std::string(TORVU_BINARY) + " --headless --data-dir " + replayed.string() +
                              " --seed 7 --network on --script " + recording.string() + " > " +
                              (work / "replay.out").string() + " 2> " + (work / "replay.err").string();
  ASSERT_EQ(std::system(command.c_str()), 0) << Bytes(work / "replay.err");

  EXPECT_EQ(Bytes(work / "replay.out"), windowTime);
  const auto windowPrefs = StoredPreferences(window);
  EXPECT_EQ(windowPrefs.at("Cash"), "200") << "the session did not claim the first daily reward";
  EXPECT_EQ(StoredPreferences(replayed), windowPrefs);
  const std::string savedGame = Bytes(window / "GameState.Gd");
  EXPECT_FALSE(savedGame.empty());
  EXPECT_EQ(Bytes(replayed / "GameState.Gd"), savedGame);
}

}  // namespace
}  // namespace torvu
