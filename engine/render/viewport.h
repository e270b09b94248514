#pragma once
// Where the game's picture goes inside the window, and how window positions map into a canvas.
#include "engine/core/math.h"

namespace torvu {

// A pixel rectangle of the window with its origin at the TOP-left corner.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The largest rectangle of the reference shape that fits the window, centred;
// the rest of the window is left as bars. Empty when either size is not positive.
PixelRect Letterbox(int windowWidth, int windowHeight, Vector2 referenceResolution);

// A window pixel position as canvas reference coordinates (y downwards) of a
// canvas of `referenceResolution` shown in `picture`.
Vector2 WindowToCanvas(Vector2 windowPixel, const PixelRect& picture, Vector2 referenceResolution);
// Pixels per reference unit when that canvas fills `picture`.
float CanvasScale(const PixelRect& picture, Vector2 referenceResolution);

}  // namespace torvu
