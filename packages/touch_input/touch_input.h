#pragma once
// Turns fingers on a touch screen (or a mouse held down outside the interface)
// into the engine's mouse axes: a drag moves "Mouse X" and "Mouse Y" for the
// frame, a pinch or the wheel moves "Mouse ScrollWheel". The host owns one and
// feeds it the pointer movements the interface did not take.
#include <vector>

#include "engine/core/math.h"

namespace torvu {

class TouchInput {
 public:
  // Scroll units per pixel the two fingers move apart.
  static constexpr float kDefaultPinchSensitivity = 0.01f;
  // Scroll units per notch of a mouse wheel.
  static constexpr float kWheelStep = 0.1f;

  float pinchSensitivity = kDefaultPinchSensitivity;

  // A drag by `pixels` (y up), scaled by the engine's drag sensitivity
  // (Input::SetDragSensitivity), as the axes of the next frame.
  void Drag(Vector2 pixels);
  // Fingers moved apart (positive) or together by `pixels`.
  void Pinch(float pixels);
  void Wheel(float notches);

  // Fingers by id, in screen pixels (y up): one finger drags, two pinch.
  void TouchDown(int finger, Vector2 position);
  void TouchMove(int finger, Vector2 position);
  void TouchUp(int finger);
  int touchCount() const { return static_cast<int>(fingers_.size()); }

 private:
  struct Finger {
    int id;
    Vector2 position;
  };
  Finger* Find(int finger);
  float Spread() const;  // distance between the first two fingers

  std::vector<Finger> fingers_;
};

}  // namespace torvu
