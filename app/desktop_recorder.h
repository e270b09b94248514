#pragma once
// `torvu --record FILE`: what the player does in the window, written as a
// headless script that `torvu --headless --script FILE` replays to the same
// stored progress. The window's input reaches the engine through a few calls
// (a pointer's press, move and release in canvas units, a drag of the view,
// keys, typing, the wheel, the window's focus); each is written as the script
// command that makes the same call, and every frame as `step SECONDS` with
// the frame's own length, to the last bit. The session starts from the seed,
// the calendar time and the network the window had, each written at the top.
//
// While a recording is active (Active()), the window's input reports to it.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/input/key_code.h"

namespace torvu {

struct HostOptions;

class DesktopRecorder {
 public:
  DesktopRecorder() = default;
  ~DesktopRecorder();
  DesktopRecorder(const DesktopRecorder&) = delete;
  DesktopRecorder& operator=(const DesktopRecorder&) = delete;

  // The recording that the window's input reports to, if any.
  static DesktopRecorder* Active();

  // Creates `file` and writes the session's start: the options to replay
  // with, then the seed (both random streams start again from it here and in
  // the replay), the network, the keys' selection and the calendar time.
  // From then on this is the active recording. False with the reason.
  bool Start(const std::filesystem::path& file, const HostOptions& options, std::string* error);
  void Stop();

  // Before each frame: the calendar time the frame reads, pinned here and written when it moved.
  void BeforeFrame();
  // After each frame: the frame's length, as the engine was given it.
  void AfterFrame(double seconds);

  void Press(int pointer, Vector2 canvas);
  void Move(int pointer, Vector2 canvas);
  void Release(int pointer, Vector2 canvas);
  void Drag(Vector2 pixels);
  void Key(KeyCode key, bool down);
  void MouseButton(int button, bool down);
  void Scroll(float amount);
  void ScrollView(Vector2 canvas, float units);
  void Type(std::string_view utf8);
  void Backspace();
  void Submit();
  void Deselect();
  void ReleaseDevices();
  void Focus(bool on);
  void Background(bool on);
  void Terminate();
  // A preference the window itself stores (its size, full screen).
  void WindowPreference(std::string_view key, int value);

 private:
  void Line(const std::string& line);

  std::ofstream file_;
  std::int64_t clock_ = -1;
};

}  // namespace torvu
