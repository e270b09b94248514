/*
 * Fits the game's picture into a window and converts window pixels to canvas coordinates, through
 * plain calculations that keep no state.
 */
#include "engine/render/viewport.h"

#include <algorithm>
#include <cmath>

namespace torvu {

PixelRect Letterbox(int windowWidth, int windowHeight, Vector2 reference) {
  if (windowWidth <= 0 || windowHeight <= 0 || !(reference.x > 0) || !(reference.y > 0)) return {};
  // The tighter axis decides: a 1280x1024 window with a 1920x1080 reference gives min(0.667,
  // 0.948), so a 1280x720 picture at y 152.
  double scale = std::min(windowWidth / static_cast<double>(reference.x), windowHeight / static_cast<double>(reference.y));
  int width = std::clamp(static_cast<int>(std::lround(reference.x * scale)), 1, windowWidth);
  int height = std::clamp(static_cast<int>(std::lround(reference.y * scale)), 1, windowHeight);
  return {(windowWidth - width) / 2, (windowHeight - height) / 2, width, height};
}

float CanvasScale(const PixelRect& picture, Vector2 reference) {
  if (!(reference.x > 0) || !(reference.y > 0)) return 1;
  return std::min(picture.width / reference.x, picture.height / reference.y);
}

Vector2 WindowToCanvas(Vector2 windowPixel, const PixelRect& picture, Vector2 reference) {
  float scale = CanvasScale(picture, reference);
  // An empty picture has scale 0, which must not reach the division below. Points over the bars
  // come out negative or beyond the reference size.
  if (!(scale > 0)) return {};
  // A canvas of another shape than the picture sits centred inside it.
  float left = picture.x + (picture.width - reference.x * scale) * 0.5f;
  float top = picture.y + (picture.height - reference.y * scale) * 0.5f;
  return {(windowPixel.x - left) / scale, (windowPixel.y - top) / scale};
}

}  // namespace torvu
