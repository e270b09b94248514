/*
 * Keeps the touching fingers in the order they came down and turns their moves into drag and
 * scroll input. A lone finger drags; with more down, the first two list entries pinch by the
 * change in distance between them, and later ones are only tracked.
 */
#include "packages/touch_input/touch_input.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"

namespace torvu {

void TouchInput::Drag(Vector2 pixels) { Input::FeedDrag(pixels); }

void TouchInput::Pinch(float pixels) { Input::FeedScroll(pixels * pinchSensitivity); }

void TouchInput::Wheel(float notches) { Input::FeedScroll(notches * kWheelStep); }

void TouchInput::TouchDown(int finger, Vector2 position) {
  // A repeated down for a known id just moves that finger, so no id is listed twice.
  if (Finger* known = Find(finger)) {
    known->position = position;
    return;
  }
  fingers_.push_back({finger, position});
}

void TouchInput::TouchMove(int finger, Vector2 position) {
  Finger* moved = Find(finger);
  if (!moved) return;
  const std::size_t index = static_cast<std::size_t>(moved - fingers_.data());
  if (fingers_.size() == 1) {
    const Vector2 step = position - moved->position;
    moved->position = position;
    Drag(step);
    return;
  }
  if (index > 1) {  // a third finger changes nothing
    moved->position = position;
    return;
  }
  // Measured on both sides of the move: 100 pixels growing to 130 pinches by 30.
  const float before = Spread();
  moved->position = position;
  Pinch(Spread() - before);
}

void TouchInput::TouchUp(int finger) {
  // Erasing keeps the order, so a waiting third finger moves up into the pinching pair.
  std::erase_if(fingers_, [finger](const Finger& f) { return f.id == finger; });
}

TouchInput::Finger* TouchInput::Find(int finger) {
  auto it = std::find_if(fingers_.begin(), fingers_.end(), [finger](const Finger& f) { return f.id == finger; });
  return it == fingers_.end() ? nullptr : &*it;
}

float TouchInput::Spread() const {
  const Vector2 apart = fingers_[1].position - fingers_[0].position;
  return std::sqrt(apart.x * apart.x + apart.y * apart.y);
}

}  // namespace torvu
