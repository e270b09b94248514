#pragma once
// Turns the window's events into the engine's input: the mouse (and touches,
// which SDL also reports as the mouse) to the user interface's pointer (a left
// press the interface takes is not the game's left mouse button), a drag
// that did not start on a control to "Mouse X"/"Mouse Y", the wheel to
// "Mouse ScrollWheel" (or to the scroll view under the pointer), keys to key states (and so to "Horizontal"/"Vertical"),
// and typing to the focused text input.
#include "engine/core/math.h"
#include "engine/render/viewport.h"

union SDL_Event;

namespace torvu {

class DesktopInput {
 public:
  // Where the game's picture is in the window, and the canvas shape pointer positions map into.
  void SetPicture(const PixelRect& picture, Vector2 canvasReference, float pixelsPerPoint);
  // True when the event was the player's input (and so taken here).
  bool Handle(const SDL_Event& event);
  // Starts or stops the system's text input as a text input gains or loses focus.
  void FollowTextFocus();

 private:
  Vector2 ToWindowPixels(float x, float y) const;
  Vector2 ToCanvas(Vector2 windowPixels) const;
  void PointerDown(Vector2 windowPixels);
  void PointerMove(Vector2 windowPixels);
  void PointerUp(Vector2 windowPixels);
  void LeftButton(Vector2 windowPixels, bool down);
  void Wheel(Vector2 windowPixels, float notches);
  void Key(int sdlKey, bool down);

  PixelRect picture_;
  Vector2 reference_{1920, 1080};
  float pixelsPerPoint_ = 1;
  bool uiPress_ = false;
  bool worldDrag_ = false;
  Vector2 lastPointer_;
  bool typing_ = false;
};

}  // namespace torvu
