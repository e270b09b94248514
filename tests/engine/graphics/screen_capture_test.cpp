/*
 * Drives the script command "screenshot" through a ScriptDriver and checks that it hands the file
 * name to the installed ScreenCapture capturer and passes on its failure. The capturer is static
 * state, so the fixture clears it after each test, and the first test depends on none being
 * installed.
 */
#include "engine/graphics/screen_capture.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/engine.h"
#include "engine/host/script_driver.h"

namespace torvu {
namespace {

class ScreenCaptureTest : public ::testing::Test {
 protected:
  // A capturer may hold references to a test's local variables, so it must not stay installed
  // after that test.
  void TearDown() override { ScreenCapture::SetCapturer({}); }
  bool RunLine(const std::string& line, std::string* error) {
    ScriptDriver driver(engine, out, err, 1.0 / 60);
    return driver.RunLine(line, error);
  }
  Engine engine;
  std::ostringstream out, err;
};

TEST_F(ScreenCaptureTest, ScriptScreenshotWithoutADesktopSaysWhatItNeeds) {
  std::string error;
  EXPECT_FALSE(RunLine("screenshot menu.png", &error));
  EXPECT_EQ(error, "screenshot needs the desktop host");
}

TEST_F(ScreenCaptureTest, ScriptScreenshotGoesToTheHostsCapturerWithTheWholeFileName) {
  std::filesystem::path asked;
  ScreenCapture::SetCapturer([&](const std::filesystem::path& file, std::string*) {
    asked = file;
    return true;
  });
  std::string error;
  EXPECT_TRUE(RunLine("screenshot \"shots/main menu.png\"", &error)) << error;
  EXPECT_EQ(asked, "shots/main menu.png");
  EXPECT_EQ(out.str(), "screenshot shots/main menu.png\n");
}

TEST_F(ScreenCaptureTest, ACapturerFailureIsTheCommandsFailure) {
  ScreenCapture::SetCapturer([](const std::filesystem::path&, std::string* error) {
    *error = "disk full";
    return false;
  });
  std::string error;
  EXPECT_FALSE(RunLine("screenshot a.png", &error));
  EXPECT_EQ(error, "disk full");
  // The capturer is still installed, so this failure comes from the missing argument and not from
  // the lack of a host.
  EXPECT_FALSE(RunLine("screenshot", &error)) << "the file name is required";
}

}  // namespace
}  // namespace torvu
