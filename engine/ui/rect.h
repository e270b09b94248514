#pragma once
// An axis-aligned rectangle in canvas reference coordinates: origin at the
// top-left corner of the canvas, x to the right, y downwards.
#include <algorithm>

#include "engine/core/math.h"

namespace torvu {

struct Rect {
  float x = 0, y = 0;          // top-left corner
  float width = 0, height = 0;

  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

  // Left and top edges are inside, right and bottom edges are not, so two
  // rectangles that share an edge never both hold a point.
  bool Contains(Vector2 point) const {
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
  }

  static Rect FromCorners(Vector2 a, Vector2 b) {
    float left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    return {left, top, std::max(a.x, b.x) - left, std::max(a.y, b.y) - top};
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace torvu
