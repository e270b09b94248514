#include "app/desktop_host.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>

#include "app/desktop_icon.h"
#include "app/desktop_mixer_backend.h"
#include "app/desktop_recorder.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/graphics/screen_capture.h"
#include "engine/host/headless_host.h"
#include "engine/host/script_driver.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/preference_keys.h"
#include "engine/platform/data_folder.h"
#include "engine/core/log.h"
#include "engine/render/frame_capture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_events.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_navigation.h"

namespace torvu {

namespace {
constexpr Vector2 kDefaultReference{1920, 1080};
constexpr Uint32 kHiddenFrameMilliseconds = 16;
constexpr int kIconSize = 64;

// The shape the picture keeps: the reference resolution of the canvas drawn first.
Vector2 PictureReference(const UiLayout& layout) {
  // A canvas with a zero or negative side is passed over, so the shape given to Letterbox has two
  // positive sides.
  for (const UiDrawItem& item : layout.drawList())
    if (const Canvas* canvas = item.canvas.get(); canvas && canvas->referenceResolution.x > 0 &&
                                                  canvas->referenceResolution.y > 0)
      return canvas->referenceResolution;
  return kDefaultReference;
}

TORVU_PREFERENCE_KEYS(keys) {
  for (const char* key : {DesktopHost::kWidthPref, DesktopHost::kHeightPref, DesktopHost::kFullscreenPref})
    keys.Add(key, PreferenceKind::Int);
}

// What the key shows on the player's keyboard layout, through the place it is at.
std::string KeyLabelOnThisKeyboard(KeyCode key) {
  for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
    if (DesktopInput::KeyFromScancode(scancode) != key) continue;
    const char* name = SDL_GetKeyName(SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scancode)));
    return name ? name : "";
  }
  return {};
}

struct Placement {
  int width, height;
  bool fullscreen;
};

// The size and full screen the player left the window in, where they were kept.
Placement RememberedPlacement(int width, int height) {
  Placement placement{width, height, PlayerPrefs::GetInt(DesktopHost::kFullscreenPref) == 1};
  const int storedWidth = PlayerPrefs::GetInt(DesktopHost::kWidthPref);
  const int storedHeight = PlayerPrefs::GetInt(DesktopHost::kHeightPref);
  if (storedWidth > 0 && storedHeight > 0) placement = {storedWidth, storedHeight, placement.fullscreen};
  return placement;
}

// UTC to the second, zero-padded so that names sort by time. The result is 30 characters plus the
// terminator, well within the 64 bytes; two shots in the same second get the same name.
std::string ScreenshotName() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char name[64];
  std::strftime(name, sizeof name, "screenshot-%Y%m%d-%H%M%S.png", &utc);
  return name;
}
}  // namespace

DesktopHost::DesktopHost(Engine& engine) : engine_(engine) {}

DesktopHost::~DesktopHost() {
  ScreenCapture::SetCapturer({});
  ScreenCapture::SetLargeCapturer({});
  Input::SetKeyLabeler({});
}

bool DesktopHost::Open(int width, int height, std::string* error) {
  const Placement placement = RememberedPlacement(width, height);
  // The window's class names the game's desktop entry (StartupWMClass=torvu),
  // whatever the executable is called; the player's own setting wins.
  ::setenv("SDL_VIDEO_X11_WMCLASS", "torvu", 0);
  ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", "torvu", 0);
  // A finger is a finger: no made-up mouse presses besides it.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (!window_.Open("torvu", placement.width, placement.height, error, placement.fullscreen)) return false;
  window_.SetIcon(DesktopIcon::Draw(kIconSize), kIconSize);
  if (!world_.Init(error) || !ui_.Init(error)) {
    *error = "drawing cannot start: " + *error;
    window_.Close();
    return false;
  }
  SDL_StopTextInput();  // on only while a text input has the focus
  engine_.Use<UiLayout>();  // from the first frame, so OnGUI runs even in a scene without a canvas
  engine_.Use<UiNavigation>();
  gamepad_.Start();
  Input::SetKeyLabeler(KeyLabelOnThisKeyboard);
  ScreenCapture::SetCapturer(
      [this](const std::filesystem::path& file, std::string* why) { return SaveScreenshot(file, why); });
  ScreenCapture::SetLargeCapturer([this](const std::filesystem::path& file, int superSize, std::string* why) {
    return SaveLargeScreenshot(file, superSize, why);
  });
  return true;
}

bool DesktopHost::StartSound() {
  std::string problem;
  auto backend = OpenMixerAudioBackend(&problem);
  // A problem can come with a working backend, when the dummy driver plays, so it is logged apart
  // from the null test that decides the result.
  if (!problem.empty()) Log::Error(problem);
  if (!backend) return false;
  AudioSystem::Get().SetBackend(std::move(backend));
  return true;
}

void DesktopHost::HandleHostKey(int sdlKey) {
  if (sdlKey == SDLK_F11) {
    window_.ToggleFullscreen();
    RememberWindow();
  } else if (sdlKey == SDLK_F12) {
    std::string error;
    std::filesystem::path file = DataFolder::File(ScreenshotName());
    if (SaveScreenshot(file, &error)) Log::Debug("screenshot saved to " + file.string());
    else Log::Error("screenshot failed: " + error);
  }
}

namespace {
void StoreWindowPref(const char* key, int value) {
  PlayerPrefs::SetInt(key, value);
  if (DesktopRecorder* recording = DesktopRecorder::Active()) recording->WindowPreference(key, value);
}
}  // namespace

void DesktopHost::RememberWindow() {
  StoreWindowPref(kFullscreenPref, window_.fullscreen() ? 1 : 0);
  int width = 0, height = 0;
  if (!window_.WindowedSize(&width, &height)) return;  // full screen or maximised: the last plain size stays
  if (PlayerPrefs::GetInt(kWidthPref) != width) StoreWindowPref(kWidthPref, width);
  if (PlayerPrefs::GetInt(kHeightPref) != height) StoreWindowPref(kHeightPref, height);
}

void DesktopHost::Handle(const SDL_Event& event) {
  if (event.type == SDL_QUIT) closed_ = true;
  if (event.type == SDL_KEYDOWN && !event.key.repeat) HandleHostKey(event.key.keysym.sym);
  if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) RememberWindow();
  if (life_.Handle(event) || gamepad_.Handle(event)) return;
  input_.Handle(event);
}

// The mouse looks round while the game wants it and the player is here, not
// while the left Alt key is held (the pointer for an on-screen button) or a
// text input has the keyboard.
void DesktopHost::FollowMouseLook() {
  const bool wanted = Input::cursorLocked() && life_.present() && !(SDL_GetModState() & KMOD_LALT) &&
                      !engine_.Use<UiEvents>().focused();
  if (wanted == input_.mouseLook()) return;
  if (!window_.SetRelativeMouse(wanted) && wanted) {
    if (!relativeMouseRefused_) Log::Error(std::string("the mouse cannot look round: ") + SDL_GetError());
    relativeMouseRefused_ = true;
    return;
  }
  input_.SetMouseLook(wanted);
}

bool DesktopHost::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
  input_.FollowTextFocus();
  FollowMouseLook();
  return !closed_;
}

void DesktopHost::DrawFrame() {
  int width = window_.pixelWidth(), height = window_.pixelHeight();
  Vector2 reference = PictureReference(engine_.Use<UiLayout>());
  PixelRect picture = Letterbox(width, height, reference);
  input_.SetPicture(picture, reference, window_.pixelsPerPoint());
  input_.SetWindowPixels(width, height);
  Screen::SetSize(picture.width, picture.height);
  DrawPicture(width, height);
}

void DesktopHost::DrawPicture(int width, int height) {
  UiLayout& layout = engine_.Use<UiLayout>();
  // Worked out again from the arguments instead of taken from DrawFrame, because a large
  // screenshot passes a size that is not the window's.
  PixelRect picture = Letterbox(width, height, PictureReference(layout));
  WorldRenderer::ClearWindow(width, height);
  world_.Draw(engine_.world(), picture, height);
  ui_.Draw(layout, engine_.Find<UiEvents>(), picture, width, height, engine_.time().unscaledTime);
}

void DesktopHost::PresentFrame() {
  DrawFrame();
  window_.SwapBuffers();
}

bool DesktopHost::SaveScreenshot(const std::filesystem::path& file, std::string* error) {
  // The back buffer is undefined after a swap, so the frame is drawn again and saved before any
  // swap.
  DrawFrame();
  return SaveFramePng(file, window_.pixelWidth(), window_.pixelHeight(), error);
}

bool DesktopHost::SaveLargeScreenshot(const std::filesystem::path& file, int superSize, std::string* error) {
  DrawFrame();  // so the window's size and the labels' screen are this frame's
  // With a 1280 x 720 drawable and `superSize` 2, this saves 2560 x 1440. DrawPicture leaves
  // Screen and the input alone, so both keep the window's size.
  return SaveOffscreenFramePng(file, window_.pixelWidth() * superSize, window_.pixelHeight() * superSize,
                               [this](int width, int height) { DrawPicture(width, height); }, error);
}

void DesktopHost::RunFrame(double frameSeconds) {
  if (!PumpEvents()) {
    Application::Quit();
    return;
  }
  DesktopRecorder* recording = DesktopRecorder::Active();
  if (recording) recording->BeforeFrame();
  engine_.Step(frameSeconds);
  if (recording) recording->AfterFrame(frameSeconds);
  if (window_.hidden()) {
    SDL_Delay(kHiddenFrameMilliseconds);  // nothing to show and no display sync to wait for
    return;
  }
  PresentFrame();
}

bool DesktopHost::StartRecording(DesktopRecorder& recorder, const std::filesystem::path& file,
                                 const HostOptions& options, std::string* error) {
  WorkAsTheReplayWill();
  RunFrame(options.frameSeconds);
  return recorder.Start(file, options, error);
}

int DesktopHost::RunInteractive() {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  while (!Application::QuitRequested()) {
    // One clock reading ends the last frame and starts this one, so no time falls between frames.
    auto now = Clock::now();
    // The engine clamps long frames (a stall, a dragged window) itself.
    RunFrame(std::chrono::duration<double>(now - last).count());
    last = now;
  }
  return 0;
}

int DesktopHost::RunScript(std::istream& script, const std::string& sourceName, std::ostream& out, std::ostream& err,
                           double frameSeconds) {
  ScriptDriver driver(engine_, out, err, frameSeconds);
  driver.SetFrameRunner([this](double seconds) { RunFrame(seconds); });
  driver.Advance(1);  // the first scene is in place (and drawn) before the first command
  return driver.Run(script, sourceName);
}

int RunDesktop(const HostOptions& options, std::ostream& out, std::ostream& err) {
  std::ifstream scriptFile;
  if (!OpenScript(options, scriptFile, err)) return 2;
  std::string error;
  const std::optional<std::string> renderer = ChosenRenderer(options, &error);
  if (!renderer) {
    err << "torvu: " << error << "\n";
    return 2;
  }
  Engine engine(options.seed);
  StartGame(engine, options);
  DesktopHost host(engine);
  host.window().UseOpenGlEs(*renderer == "gles");
  if (!host.Open(DesktopHost::kDefaultWidth, DesktopHost::kDefaultHeight, &error)) {
    err << "torvu: " << error << "; torvu --headless plays without a window\n";
    return 1;
  }
  host.StartSound();
  // The system's own way to a web address (xdg-open here, the browser on a phone), never a shell.
  Application::SetUrlOpener([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });

  DesktopRecorder recorder;
  if (options.record) {
    if (!host.StartRecording(recorder, *options.record, options, &error)) {
      err << "torvu: " << error << "\n";
      engine.Quit();
      return 2;
    }
  }
  int status = options.script ? host.RunScript(scriptFile, options.script->string(), out, err, options.frameSeconds)
                              : host.RunInteractive();
  recorder.Stop();
  engine.Quit();
  return status;
}

}  // namespace torvu
