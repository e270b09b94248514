#pragma once
// What a control learns about the pointer when the user interface routes it there.
#include "engine/core/math.h"

namespace torvu {

class GameObject;

struct PointerEvent {
  Vector2 position;       // canvas reference coordinates, y downwards
  Vector2 delta;          // movement since the previous pointer event of this press
  Vector2 pressPosition;  // where the press began
  // The object the pointer is over (the topmost raycast target), valid for this call only.
  GameObject* hit = nullptr;
  // On release: the pointer went down and up on the same control, which makes a click.
  bool clicked = false;
  // Which pointer: the mouse and the first finger are 0, further fingers count up.
  int pointerId = 0;
};

}  // namespace torvu
