/*
 * Checks that pressing G makes the Screenshot component save one picture to the data folder under
 * its captureName. The fixture replaces the screen capturer with one that notes the path and
 * reports success, so no image is drawn, and points the data folder at a temporary place.
 * CaptureFile turns the name into a path or refuses it, and a larger capturer, when set, is used
 * in place of the plain one.
 */
#include "game/screen_tools/screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/graphics/screen_capture.h"
#include "engine/input/input.h"
#include "engine/platform/data_folder.h"
#include "tests/game/core/log_capture.h"

namespace torvu {
namespace {

class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() / ("torvu-screenshot-" + std::to_string(::getpid()));
    DataFolder::SetPath(folder);
    // The lambda holds the fixture's address, so TearDown must take it out again before the
    // fixture is gone.
    ScreenCapture::SetCapturer([this](const std::filesystem::path& file, std::string*) {
      saved.push_back(file);
      return true;
    });
    key = GameObject::Create("ScreenshotKey")->AddComponent<Screenshot>();
  }
  void TearDown() override {
    ScreenCapture::SetCapturer({});
    Input::ResetInputAxes();
    DataFolder::ResetForTests();
    std::filesystem::remove_all(folder);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0 / 60);
  }

  Engine engine;
  std::filesystem::path folder;
  std::vector<std::filesystem::path> saved;
  Screenshot* key = nullptr;
};

TEST_F(ScreenshotTest, EachPressOfGSavesOnePictureUnderTheCaptureNameInTheDataFolder) {
  // Held for five frames, the key must count as one press; after the release a fresh tap counts as
  // the second.
  Input::SetKey(KeyCode::G, true);
  Frames(5);  // held: one picture
  Input::SetKey(KeyCode::G, false);
  Frames(1);
  Input::TapKey(KeyCode::G);
  Frames(3);
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[0], DataFolder::Path() / "Gun.png");
  // The name is unchanged, so the second picture goes to the same path as the first.
  EXPECT_EQ(saved[1], saved[0]);
  key->captureName = "Knight.png";
  // Another key must save nothing, even with a new name in place.
  Input::TapKey(KeyCode::H);
  Frames(3);
  EXPECT_EQ(saved.size(), 2u);
  Input::TapKey(KeyCode::G);
  Frames(3);
  EXPECT_EQ(saved.back(), DataFolder::Path() / "Knight.png");
}

TEST_F(ScreenshotTest, AHostThatCanDrawLargerIsAskedForThreeTimesTheScreen) {
  std::vector<int> sizes;
  ScreenCapture::SetLargeCapturer([&](const std::filesystem::path& file, int superSize, std::string*) {
    saved.push_back(file);
    sizes.push_back(superSize);
    return true;
  });
  Input::TapKey(KeyCode::G);
  Frames(3);
  // This capturer refers to the local sizes vector, so it must be removed before the test returns.
  ScreenCapture::SetLargeCapturer({});
  EXPECT_EQ(sizes, (std::vector<int>{3}));
  // A single entry shows that the large capturer ran instead of the ordinary one, not in addition
  // to it.
  EXPECT_EQ(saved, (std::vector<std::filesystem::path>{DataFolder::Path() / "Gun.png"}));
}

// The picture is a PNG, and its file says so, whatever the name it was given.
TEST_F(ScreenshotTest, TheFileIsTheCaptureNameAsAPngInTheDataFolder) {
  struct Case {
    const char* name;
    const char* file;
  };
  // The ending is matched without regard to case and kept as typed. Any other name gets .png
  // added, even one with another extension (shot.jpg becomes shot.jpg.png) or one that ends in png
  // without the dot.
  const Case cases[] = {
      {"Gun", "Gun.png"},       {"Knight.png", "Knight.png"}, {"Knight.PNG", "Knight.PNG"},
      {"shot.jpg", "shot.jpg.png"}, {".png", ".png"},          {"Gun png", "Gun png.png"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(Screenshot::CaptureFile(c.name, &error), DataFolder::Path() / c.file) << c.name;
    EXPECT_EQ(error, "") << c.name;
  }
}

TEST_F(ScreenshotTest, ANameThatIsNotAPlainFileNameIsRefusedAndLogged) {
  testing::LogCapture log;
  // Empty names, the two dot names and names with a path separator could lead outside the folder
  // or name no file.
  for (const char* name : {"", ".", "..", "../Gun", "/tmp/Gun", "shots/Gun"}) {
    key->captureName = name;
    key->Capture();
    EXPECT_TRUE(log.Has(LogLevel::Error, "is not a plain file name")) << name;
    // Cleared after each name, so an error from an earlier one cannot satisfy the next check.
    log.Clear();
  }
  EXPECT_TRUE(saved.empty());
}

TEST_F(ScreenshotTest, WithoutAScreenThePressIsLoggedAndPlayGoesOn) {
  // With no capturer set there is nothing to take the picture; the press must end in a logged
  // error.
  ScreenCapture::SetCapturer({});
  testing::LogCapture log;
  Input::TapKey(KeyCode::G);
  Frames(3);
  EXPECT_TRUE(log.Has(LogLevel::Error, "screenshot needs the desktop host"));
}

}  // namespace
}  // namespace torvu
