#pragma once
// Turns the window's events into the engine's input.
//
// The mouse and each finger are pointers of the user interface, each with an
// id of its own (the lowest free one), so one finger can hold the stick while
// another looks round and a third presses a button. A left press the
// interface takes is not the game's left mouse button; a finger is never the
// mouse at all (the mouse events SDL makes up from touches are dropped). A
// press that did not land on a control drags the view ("Mouse X"/"Mouse Y").
// While the game looks with the mouse (SetMouseLook), the pointer is hidden:
// the mouse's moves turn the view and its buttons are the game's alone.
//
// Keys are read by their place on the keyboard (the scancode), so the key
// where W lies walks forward on any layout; typing goes to the focused text
// input as the layout writes it. The wheel is "Mouse ScrollWheel" (or scrolls
// the scroll view under the pointer).
#include <array>
#include <optional>

#include "engine/core/math.h"
#include "engine/input/key_code.h"
#include "engine/render/viewport.h"

union SDL_Event;

namespace torvu {

class DesktopInput {
 public:
  static constexpr int kPointerCount = 10;

  // Where the game's picture is in the window, and the canvas shape pointer positions map into.
  void SetPicture(const PixelRect& picture, Vector2 canvasReference, float pixelsPerPoint);
  // The window's drawable size, which touches are measured against.
  void SetWindowPixels(int width, int height);
  // True when the event was the player's input (and so taken here).
  bool Handle(const SDL_Event& event);
  // Starts or stops the system's text input as a text input gains or loses focus.
  void FollowTextFocus();
  // The mouse looks round (the host has put it in relative mode) or points again.
  void SetMouseLook(bool on);
  bool mouseLook() const { return mouseLook_; }
  // The window lost the focus: every press ends where it was, every key and button lets go.
  void LetGoOfEverything();

  // The engine's key at a place of the keyboard, if it has one.
  static std::optional<KeyCode> KeyFromScancode(int scancode);

 private:
  // One pointer: the mouse's left button or a finger.
  struct Pointer {
    bool down = false;
    bool onInterface = false;  // its press landed on a control
    std::optional<long long> finger;  // SDL's finger id; none for the mouse
    Vector2 last;                     // window pixels
  };

  Vector2 ToWindowPixels(float x, float y) const;
  Vector2 ToCanvas(Vector2 windowPixels) const;
  std::optional<int> FreePointer() const;
  std::optional<int> PointerOfFinger(long long finger) const;
  void Press(int id, Vector2 at);
  void Drag(int id, Vector2 at);
  void Release(int id, Vector2 at);
  void MouseButton(Vector2 at, int button, bool down);
  void MouseMotion(Vector2 at, Vector2 moved);
  void Finger(const SDL_Event& event);
  void Wheel(Vector2 windowPixels, float notches);
  void Key(int scancode, bool down, bool repeat);
  void TrackMouse(Vector2 at);

  PixelRect picture_;
  Vector2 reference_{1920, 1080};
  float pixelsPerPoint_ = 1;
  Vector2 windowPixels_{0, 0};
  std::array<Pointer, kPointerCount> pointers_{};
  std::optional<int> mousePointer_;  // the pointer the left button holds
  bool mouseLook_ = false;
  bool typing_ = false;
};

}  // namespace torvu
