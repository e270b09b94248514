/*
 * Checks which size a screenshot is drawn at and when it is refused. Fake capturers write the size
 * they were asked for into a list and draw nothing. The plain one is always installed at the
 * start, the large one only by tests that need it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/graphics/screen_capture.h"

namespace torvu {
namespace {

class LargeCapture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The plain capturer is given no size, so its captures are noted as 1.
    ScreenCapture::SetCapturer([this](const std::filesystem::path&, std::string*) {
      asked.push_back(1);
      return true;
    });
  }
  // Both capturers hold this fixture's address and must be gone before it is destroyed.
  void TearDown() override {
    ScreenCapture::SetCapturer({});
    ScreenCapture::SetLargeCapturer({});
  }
  void InstallLarge() {
    ScreenCapture::SetLargeCapturer([this](const std::filesystem::path&, int superSize, std::string*) {
      asked.push_back(superSize);
      return true;
    });
  }
  std::vector<int> asked;  // the size each capture was drawn at
  std::string error;
};

TEST_F(LargeCapture, TheSizeAskedForIsKeptWithinItsLimits) {
  InstallLarge();
  for (int superSize : {3, 1, 0, -4, 8, 50}) EXPECT_TRUE(ScreenCapture::CaptureScreenshot("a.png", &error, superSize));
  // 0 and -4 are raised to 1, and 50 is lowered to the limit.
  EXPECT_EQ(asked, (std::vector<int>{3, 1, 1, 1, 8, ScreenCapture::kLargestSuperSize}));
}

TEST_F(LargeCapture, AHostThatCannotDrawLargerSavesTheScreenAsItIs) {
  EXPECT_TRUE(ScreenCapture::CaptureScreenshot("a.png", &error, 3));
  EXPECT_EQ(asked, (std::vector<int>{1}));
}

TEST_F(LargeCapture, WithoutAScreenOrAFileNameNothingIsDrawn) {
  InstallLarge();
  EXPECT_FALSE(ScreenCapture::CaptureScreenshot("", &error, 3));
  EXPECT_EQ(error, "screenshot needs a file name");
  // The large capturer is still installed, yet without the plain one the request is refused.
  ScreenCapture::SetCapturer({});
  EXPECT_FALSE(ScreenCapture::CaptureScreenshot("a.png", &error, 3));
  EXPECT_EQ(error, "screenshot needs the desktop host");
  EXPECT_TRUE(asked.empty());
}

}  // namespace
}  // namespace torvu
