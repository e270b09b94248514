/*
 * Checks the arithmetic that fits a canvas into a window: Letterbox places the picture, and
 * CanvasScale and WindowToCanvas use that rectangle to convert between the two.
 */
#include "engine/render/viewport.h"

#include <gtest/gtest.h>

namespace torvu {
namespace {

TEST(ViewportTest, LetterboxKeepsTheReferenceShapeCentred) {
  struct Case {
    const char* what;
    int width, height;
    Vector2 reference;
    PixelRect expected;
  };
  // The smaller of the two scales wins and fractions are dropped: 1000x400 takes 400 / 1080 =
  // 0.370, so the width is 711 and the left bar 144 of 144.5. A size or reference of zero gives an
  // empty rectangle.
  const Case cases[] = {
      {"same shape", 1280, 720, {1920, 1080}, {0, 0, 1280, 720}},
      {"wider window: bars left and right", 1000, 400, {1920, 1080}, {144, 0, 711, 400}},
      {"taller window: bars above and below", 800, 800, {1920, 1080}, {0, 175, 800, 450}},
      {"portrait canvas", 1280, 720, {1080, 1920}, {437, 0, 405, 720}},
      {"one pixel", 1, 1, {1920, 1080}, {0, 0, 1, 1}},
      {"minimised window", 0, 0, {1920, 1080}, {}},
      {"broken reference", 1280, 720, {0, 1080}, {}},
  };
  for (const Case& c : cases) {
    PixelRect got = Letterbox(c.width, c.height, c.reference);
    EXPECT_EQ(got, c.expected) << c.what << ": " << got.x << "," << got.y << " " << got.width << "x" << got.height;
  }
}

TEST(ViewportTest, WindowPixelsMapIntoTheCanvasThroughTheBars) {
  PixelRect picture = Letterbox(1000, 400, {1920, 1080});
  float scale = CanvasScale(picture, {1920, 1080});
  Vector2 topLeft = WindowToCanvas({static_cast<float>(picture.x), 0}, picture, {1920, 1080});
  EXPECT_NEAR(topLeft.x, 0, 0.5f);
  EXPECT_NEAR(topLeft.y, 0, 0.5f);
  // Whole-pixel bars cost a little accuracy: (500 - 144) / 0.370 is about 961, not 960, hence the
  // tolerance of 2.
  Vector2 middle = WindowToCanvas({500, 200}, picture, {1920, 1080});
  EXPECT_NEAR(middle.x, 960, 2);
  EXPECT_NEAR(middle.y, 540, 2);
  Vector2 inTheBar = WindowToCanvas({10, 200}, picture, {1920, 1080});
  EXPECT_LT(inTheBar.x, 0) << "a press on the bar lies outside the canvas";
  EXPECT_NEAR(scale, 400.0f / 1080, 1e-3f);
}

}  // namespace
}  // namespace torvu
