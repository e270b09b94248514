/*
 * Paints the icon from plain shape tests in a unit square with y downwards, so no image file is
 * needed and the size is free. Draw takes a grid of points in each pixel, asks At for the colour
 * of each and averages them. At asks the shape tests from the topmost layer down, and gets
 * outlines by asking the same shape again slightly grown or shrunk.
 */
#include "app/desktop_icon.h"

#include <algorithm>
#include <cmath>

namespace torvu {

namespace {

// Each pixel is the average of kSamples x kSamples points, so edges stay smooth at 16 pixels.
constexpr int kSamples = 4;

struct Colour {
  float r, g, b, a;
};

constexpr Colour kClear{0, 0, 0, 0};
constexpr Colour kOutline{0.10f, 0.08f, 0.07f, 1};
constexpr Colour kRim{0.85f, 0.65f, 0.13f, 1};
constexpr Colour kField{0.16f, 0.30f, 0.58f, 1};
constexpr Colour kBlade{0.86f, 0.88f, 0.91f, 1};
constexpr Colour kFuller{0.60f, 0.64f, 0.70f, 1};
constexpr Colour kGuard{0.80f, 0.58f, 0.12f, 1};
constexpr Colour kGrip{0.42f, 0.24f, 0.12f, 1};

// A heater shield in the unit square (y down): a straight top, straight sides
// and a rounded point, grown by `grow` (negative: shrunk).
bool InShield(float x, float y, float grow) {
  // Below the shoulder the half width follows a quarter ellipse: at y 0.71, t is 0.5 and the half
  // width 0.38 * sqrt(0.75), about 0.33. The clamps keep t and the root valid when a grown shield
  // is asked below its point.
  constexpr float kTop = 0.12f, kShoulder = 0.48f, kPoint = 0.94f, kHalfWidth = 0.38f;
  if (y < kTop - grow || y > kPoint + grow) return false;
  float halfWidth = kHalfWidth;
  if (y > kShoulder) {
    const float t = std::min((y - kShoulder) / (kPoint - kShoulder), 1.0f);
    halfWidth = kHalfWidth * std::sqrt(std::max(0.0f, 1 - t * t));
  }
  return std::abs(x - 0.5f) <= halfWidth + grow;
}

bool InRect(float x, float y, float left, float top, float right, float bottom, float grow) {
  return x >= left - grow && x <= right + grow && y >= top - grow && y <= bottom + grow;
}

// The blade, from under the guard to its point.
bool InBlade(float x, float y, float grow) {
  constexpr float kHalfWidth = 0.05f, kTop = 0.30f, kEdgeEnd = 0.76f, kTip = 0.86f;
  if (y < kTop - grow || y > kTip + grow) return false;
  float halfWidth = kHalfWidth;
  // Tapers in a straight line: at y 0.81 half of the 0.05 is left. A grown blade reaches below the
  // tip, where the clamp stops the width at zero.
  if (y > kEdgeEnd) halfWidth = kHalfWidth * std::max(0.0f, (kTip - y) / (kTip - kEdgeEnd));
  return std::abs(x - 0.5f) <= halfWidth + grow;
}

bool InGuard(float x, float y, float grow) { return InRect(x, y, 0.27f, 0.27f, 0.73f, 0.32f, grow); }
bool InGrip(float x, float y, float grow) { return InRect(x, y, 0.475f, 0.13f, 0.525f, 0.28f, grow); }
bool InPommel(float x, float y, float grow) { return std::hypot(x - 0.5f, y - 0.10f) <= 0.045f + grow; }

bool InSword(float x, float y, float grow) {
  return InBlade(x, y, grow) || InGuard(x, y, grow) || InGrip(x, y, grow) || InPommel(x, y, grow);
}

// The colour at one point, the sword over the shield, each with a dark edge.
Colour At(float x, float y) {
  constexpr float kEdge = 0.025f;
  if (InSword(x, y, 0)) {
    // The inner edge is thinner than kEdge because the grip is only 0.05 wide: shrunk by 0.025 on
    // both sides it would be all outline. Each part shrinks by itself, so a dark line also parts
    // grip and guard.
    if (!InSword(x, y, -kEdge * 0.6f)) return kOutline;
    // Asked before the grip, which overlaps both.
    if (InPommel(x, y, 0) || InGuard(x, y, 0)) return kGuard;
    if (InGrip(x, y, 0)) return kGrip;
    return std::abs(x - 0.5f) < 0.012f && y > 0.34f && y < 0.74f ? kFuller : kBlade;
  }
  if (InSword(x, y, kEdge)) return kOutline;
  if (!InShield(x, y, 0)) return kClear;
  // Bands from the border inwards: outline to 0.025, rim to 0.065, outline to 0.08, then the
  // field.
  if (!InShield(x, y, -kEdge)) return kOutline;
  if (!InShield(x, y, -2.6f * kEdge)) return kRim;
  if (!InShield(x, y, -3.2f * kEdge)) return kOutline;
  return kField;
}

std::uint8_t Byte(float value) { return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); }

}  // namespace

std::vector<std::uint8_t> DesktopIcon::Draw(int size) {
  // A size of zero or less gives an empty vector, and the loops do not run.
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(std::max(size, 0)) * std::max(size, 0) * 4, 0);
  for (int row = 0; row < size; ++row) {
    for (int column = 0; column < size; ++column) {
      Colour sum = kClear;  // colours weighted by their coverage
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const Colour c = At((column + (sx + 0.5f) / kSamples) / size, (row + (sy + 0.5f) / kSamples) / size);
          sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
        }
      }
      std::uint8_t* pixel = &rgba[(static_cast<std::size_t>(row) * size + column) * 4];
      if (sum.a > 0) {
        // Divided by the coverage, not by the point count, so clear points do not darken the
        // border. With 4 outline points of 16, the colour stays the outline's and alpha becomes
        // 0.25. A pixel without coverage keeps its zeros.
        pixel[0] = Byte(sum.r / sum.a);
        pixel[1] = Byte(sum.g / sum.a);
        pixel[2] = Byte(sum.b / sum.a);
      }
      pixel[3] = Byte(sum.a / (kSamples * kSamples));
    }
  }
  return rgba;
}

}  // namespace torvu
