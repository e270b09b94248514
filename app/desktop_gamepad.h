#pragma once
// Gamepads through SDL's game-controller layer, whose built-in mappings give
// every known pad the same layout: its buttons become the engine's pad keys
// (PadA ...), the triggers pad keys once pulled half-way, the left stick the
// move stick and the right stick the look stick. Pads plugged in are opened as
// they come; one pulled out lets go of everything it held.
#include <map>
#include <memory>

union SDL_Event;

namespace torvu {

class DesktopGamepad {
 public:
  // A trigger counts as pressed from this far, and as let go below the lower mark.
  static constexpr float kTriggerPressed = 0.5f;
  static constexpr float kTriggerReleased = 0.3f;

  DesktopGamepad();
  ~DesktopGamepad();
  DesktopGamepad(const DesktopGamepad&) = delete;
  DesktopGamepad& operator=(const DesktopGamepad&) = delete;

  // Starts SDL's game-controller layer; false (logged) when it cannot start.
  bool Start();
  // True when the event was a gamepad's (and so taken here).
  bool Handle(const SDL_Event& event);
  int openCount() const { return static_cast<int>(pads_.size()); }
  // Every button let go and the sticks centred (the window lost the focus,
  // and SDL holds back a pad's events while it is away).
  void LetGo();

 private:
  struct Pad;
  void Open(int deviceIndex);
  void Close(int instanceId);
  void Axis(int instanceId, int axis, float value);
  void FeedSticks(const Pad& pad);

  std::map<int, std::unique_ptr<Pad>> pads_;  // by SDL's instance id
  bool started_ = false;
};

}  // namespace torvu
