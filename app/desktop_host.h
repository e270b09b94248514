#pragma once
// The desktop host: the game in a window, drawn with OpenGL, heard through
// SDL2_mixer, played with mouse, touch, keyboard and gamepads. F11 switches
// full screen, F12 saves a screenshot to the data folder. The window's size
// and full screen are kept in the preference store for the next run. While
// the game looks with the mouse (Input::cursorLocked) the pointer is hidden
// and the mouse turns the view; holding the left Alt key brings the pointer
// back meanwhile, for the on-screen buttons.
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>

#include "app/desktop_gamepad.h"
#include "app/desktop_input.h"
#include "app/desktop_life.h"
#include "app/desktop_window.h"
#include "engine/host/host_options.h"
#include "engine/render/ui_renderer.h"
#include "engine/render/world_renderer.h"

union SDL_Event;

namespace torvu {

class DesktopRecorder;
class Engine;

class DesktopHost {
 public:
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;
  // Where the window is remembered, in the preference store.
  static constexpr const char* kWidthPref = "DesktopWindowWidth";
  static constexpr const char* kHeightPref = "DesktopWindowHeight";
  static constexpr const char* kFullscreenPref = "DesktopFullscreen";

  explicit DesktopHost(Engine& engine);
  ~DesktopHost();
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  // Opens the window (at the remembered size and full screen, else
  // `width` x `height`), the drawing and the gamepads; false with the reason.
  bool Open(int width, int height, std::string* error);
  // Plays the mixer's sound instead of the silent backend, on SDL's dummy driver
  // without a sound device; false (logged) when not even that opens.
  bool StartSound();
  // Handles the window's events; false once the player closed the window.
  bool PumpEvents();
  // Draws the current state of the game into the frame not yet shown.
  void DrawFrame();
  void PresentFrame();
  bool SaveScreenshot(const std::filesystem::path& file, std::string* error);
  // Draws the frame again `superSize` times as large each way, off the screen, and saves that.
  bool SaveLargeScreenshot(const std::filesystem::path& file, int superSize, std::string* error);

  // Plays until the window closes or the game quits, frames timed by the wall clock.
  int RunInteractive();
  // One frame of `frameSeconds`: the window's events, the game's frame (written
  // to the session's recording, if one is going on) and its picture.
  void RunFrame(double frameSeconds);
  // Runs the first frame as a headless run has it (before its script's first
  // line) and starts recording the session into `recorder` from there; false with the reason.
  bool StartRecording(DesktopRecorder& recorder, const std::filesystem::path& file, const HostOptions& options,
                      std::string* error);
  // Runs a script against the window, in frames of `frameSeconds`, drawing each.
  int RunScript(std::istream& script, const std::string& sourceName, std::ostream& out, std::ostream& err,
                double frameSeconds);

  DesktopWindow& window() { return window_; }
  DesktopInput& input() { return input_; }
  DesktopGamepad& gamepad() { return gamepad_; }
  int drawCallsLastFrame() const { return world_.drawCallsLastFrame() + ui_.drawCallsLastFrame(); }

 private:
  void HandleHostKey(int sdlKey);
  void Handle(const SDL_Event& event);
  void RememberWindow();
  void FollowMouseLook();
  // The world and the interface into the bound framebuffer, of `width` x `height`.
  void DrawPicture(int width, int height);

  Engine& engine_;
  DesktopWindow window_;
  WorldRenderer world_;
  UiRenderer ui_;
  DesktopInput input_;
  DesktopGamepad gamepad_;
  DesktopLife life_{input_, gamepad_};
  bool closed_ = false;
  bool relativeMouseRefused_ = false;
};

// `torvu` without --headless. Says in one line when no window can be opened.
int RunDesktop(const HostOptions& options, std::ostream& out, std::ostream& err);

}  // namespace torvu
