#pragma once
// Places a UI object inside its parent's rect by anchors and offsets.
//
// Canvas coordinates have their origin at the top-left corner of the canvas,
// x to the right and y DOWNWARDS, in units of the canvas's reference
// resolution. Anchors and pivots follow the same axes: (0,0) is the parent's
// top-left corner, (1,1) its bottom-right corner, and a positive
// anchoredPosition.y moves the object down.
//
//   anchor box = the parent rect between anchorMin and anchorMax
//   size       = anchor box size + sizeDelta
//   pivot point = anchor box corner + anchor box size * pivot + anchoredPosition
//   rect       = the rect of that size with `pivot` at the pivot point
//
// The object's Transform scale then scales the rect, and everything inside it,
// about the pivot point; the Transform's position and rotation play no part.
// An object under a canvas without a RectTransform fills its parent's rect.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/rect.h"

namespace torvu {

class RectTransform final : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};
  Vector2 sizeDelta{100, 100};

  // Anchors the object to every edge of its parent (offsets 0).
  void Stretch();
  // The rect in canvas reference coordinates, from the current fields of this
  // object and all its parents. An object not under a canvas is placed in a
  // 1920x1080 reference screen.
  Rect ComputeRect() const;

  void VisitFields(FieldVisitor& v) override;
};

}  // namespace torvu
