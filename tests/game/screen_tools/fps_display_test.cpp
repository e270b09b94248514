/*
 * Checks an on-screen frame rate readout: the component smooths the real frame time into
 * deltaTime, formats it as milliseconds and frames per second, and draws it as one GUI label
 * through UiLayout. The tests feed frames of chosen lengths, then read the smoothed value or the
 * label the layout holds. Box and font sizes follow the screen height, so the screen size is reset
 * after each test.
 */
#include "game/screen_tools/fps_display.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_layout.h"

namespace torvu {
namespace {

class FpsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.Use<UiLayout>();
    readout = GameObject::Create("FPS")->AddComponent<FPSDisplay>();
  }
  void TearDown() override { Screen::ResetForTests(); }
  const GuiLabel& Label() {
    const auto& labels = engine.Use<UiLayout>().guiLabels();
    // One label after any number of frames: the layout's list must not grow from frame to frame.
    // EXPECT is used because ASSERT cannot stand in a function that returns a value.
    EXPECT_EQ(labels.size(), 1u);
    return labels.back();
  }

  Engine engine;
  FPSDisplay* readout = nullptr;
};

TEST_F(FpsTest, TheFrameTimeIsATenthOfTheWayToEachNewFrame) {
  engine.Step(0.02);
  // The average starts at 0, so the first frame gives 0 + (0.02 - 0) * 0.1 = 0.002; the next gives
  // 0.002 + 0.038 * 0.1 = 0.0058.
  EXPECT_NEAR(readout->deltaTime, 0.002f, 1e-7f);
  engine.Step(0.04);
  EXPECT_NEAR(readout->deltaTime, 0.002f + (0.04f - 0.002f) * 0.1f, 1e-7f);
  // Each frame leaves nine tenths of the error, so after 300 nothing measurable remains of the
  // start.
  for (int i = 0; i < 300; ++i) engine.Step(1.0 / 60);
  EXPECT_NEAR(readout->deltaTime, 1.0f / 60, 1e-6f);
  EXPECT_EQ(Label().text, "16.7 ms (60 fps)");
}

TEST_F(FpsTest, PausedGameTimeDoesNotStopTheAverage) {
  Time::SetTimeScale(0);
  for (int i = 0; i < 300; ++i) engine.Step(0.05);
  EXPECT_NEAR(readout->deltaTime, 0.05f, 1e-5f);
  EXPECT_EQ(Label().text, "50.0 ms (20 fps)");
}

TEST_F(FpsTest, TheReadoutsWords) {
  struct Case {
    float seconds;
    const char* shown;
  };
  // The edge cases: 31.25 ms rounds to 31.3, half a frame per second shows as 1, and a time of
  // zero reads 0 fps.
  const std::vector<Case> cases = {{1.0f / 60, "16.7 ms (60 fps)"}, {0.1f, "100.0 ms (10 fps)"},
                                   {0.0333f, "33.3 ms (30 fps)"},   {0.004f, "4.0 ms (250 fps)"},
                                   {0.03125f, "31.3 ms (32 fps)"},  {2, "2000.0 ms (1 fps)"},  // halves round up
                                   {0, "0.0 ms (0 fps)"}};
  for (const Case& c : cases) EXPECT_EQ(FPSDisplay::Readout(c.seconds), c.shown) << c.seconds;
}

TEST_F(FpsTest, TheBoxAndTheTextAreWholePercentsOfTheScreensHeight) {
  Screen::SetSize(1920, 1080);
  readout->fontSize = 3;
  readout->b = 5;
  readout->x = 0.2f;
  readout->y = 0.9f;
  readout->z = 0.75f;
  engine.Step(1.0 / 60);
  const GuiLabel& label = Label();
  EXPECT_EQ(label.style.fontSize, 32);  // 1080 * 3 / 100 = 32.4
  // The height is b percent of the screen: 1080 * 5 / 100 = 54.
  EXPECT_EQ(label.rect, (Rect{0, 0, 1920, 54}));
  // Here x, y and z supply red, green and alpha; b is the box height and has no part in the blue
  // of 0.5.
  EXPECT_EQ(label.style.color, (Color{0.2f, 0.9f, 0.5f, 0.75f}));
  EXPECT_TRUE(label.style.centred);
  // 333 does not divide evenly: 9.99 and 16.65 must be cut down to 9 and 16, not rounded.
  Screen::SetSize(800, 333);
  engine.Step(1.0 / 60);
  EXPECT_EQ(Label().style.fontSize, 9);  // 9.99
  EXPECT_EQ(Label().rect, (Rect{0, 0, 800, 16}));
}

}  // namespace
}  // namespace torvu
