/*
 * Checks where a run finds its assets and what it says when it cannot. SetUp builds good and bad
 * locations in a temporary folder, and the tests name them through HostOptions or the TORVU_ASSETS
 * variable. WhyNoAssets gives the reason for a refusal, RunAssetsLocation the chosen path, and
 * UseRunAssets makes the assets readable through AssetFiles. The variable and the asset root are
 * shared by the process, so AssetsSetting restores the one and clears the other.
 */
#include "engine/host/assets_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <optional>

#include "engine/assets/asset_files.h"
#include "engine/assets/directory_source.h"
#include "engine/assets/packed_source.h"
#include "engine/scene/asset.h"
#include "tests/engine/platform/temp_folder.h"

namespace torvu {
namespace {

// TORVU_ASSETS as a test sets it, put back as it was (ctest names the game's assets).
class AssetsSetting {
 public:
  AssetsSetting() {
    // Copied at once, since a later setenv may invalidate the pointer getenv returned.
    if (const char* before = std::getenv("TORVU_ASSETS")) before_ = before;
  }
  ~AssetsSetting() {
    if (before_) ::setenv("TORVU_ASSETS", before_->c_str(), 1);
    else ::unsetenv("TORVU_ASSETS");
    Assets::SetRoot({});
  }
  void Set(const std::filesystem::path& location) const { ::setenv("TORVU_ASSETS", location.c_str(), 1); }

 private:
  // Empty when the variable was not set, which is different from set to an empty string.
  std::optional<std::string> before_;
};

// A folder of assets with one scene, a folder without scenes, a pack of the
// first and a file that is not a pack.
class RunAssets : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(work / "assets/scenes");
    // The temporary stream closes at the end of the statement, so the scene is complete on disk
    // before Pack reads it.
    std::ofstream(work / "assets/scenes/Menu.json") << "{}";
    std::filesystem::create_directories(work / "sceneless");
    std::string bytes, error;
    ASSERT_TRUE(PackedSource::Pack(DirectorySource(work / "assets"), &bytes, &error)) << error;
    std::ofstream(work / "game.pack", std::ios::binary) << bytes;
    // Only the first ten bytes, so it has the start of a pack but not the rest.
    std::ofstream(work / "broken.pack", std::ios::binary) << bytes.substr(0, 10);
  }

  static HostOptions WithAssets(const std::filesystem::path& location) {
    HostOptions options;
    options.assetsDir = location;
    return options;
  }

  // Declared before setting, so it is destroyed after it: the asset root is cleared while the
  // folder still exists.
  testing::TempFolder work;
  AssetsSetting setting;
};

TEST_F(RunAssets, AFolderWithScenesOrAPackIsEnoughFromTheOptionOrTheSetting) {
  struct Case {
    const char* location;
    const char* problem;  // empty: none
  };
  const Case cases[] = {
      {"assets", ""},
      {"game.pack", ""},  // what is wrong inside a pack is told when it is opened
      {"sceneless", "no scenes/ in the assets folder "},
      {"missing", "no assets folder at "},
  };
  for (const Case& c : cases) {
    const std::filesystem::path location = work / c.location;
    const std::string fromOption = WhyNoAssets(WithAssets(location));
    setting.Set(location);
    const std::string fromSetting = WhyNoAssets(HostOptions{});
    // Each location is tried both ways, and the second value is the name the message must give as
    // its origin.
    for (const auto& [why, from] : {std::pair{fromOption, "--assets"}, std::pair{fromSetting, "TORVU_ASSETS"}}) {
      if (*c.problem == '\0') {
        EXPECT_EQ(why, "") << c.location << " from " << from;
        continue;
      }
      // rfind from position 0 can match only at the start, so the message has to begin with the
      // problem and the full path.
      EXPECT_EQ(why.rfind(std::string(c.problem) + location.string(), 0), 0u) << why;
      EXPECT_NE(why.find(std::string("given by ") + from), std::string::npos) << why;
    }
  }
}

TEST_F(RunAssets, APackNamedByTheSettingIsReadAsAPack) {
  setting.Set(work / "game.pack");
  // With the loose folder gone, the scene can be found only inside the pack.
  std::filesystem::remove_all(work / "assets");
  std::string error;
  ASSERT_TRUE(UseRunAssets(HostOptions{}, &error)) << error;
  EXPECT_TRUE(AssetFiles::Exists("scenes/Menu.json"));
  EXPECT_EQ(AssetFiles::Shown("scenes/Menu.json"), "game.pack/scenes/Menu.json");

  setting.Set(work / "broken.pack");
  EXPECT_FALSE(UseRunAssets(HostOptions{}, &error));
  EXPECT_NE(error.find("broken.pack"), std::string::npos) << error;
}

TEST_F(RunAssets, TheOptionComesBeforeTheSetting) {
  // A location that would be refused by itself, so success below shows that the option was used
  // instead.
  setting.Set(work / "missing");
  std::string error;
  ASSERT_TRUE(UseRunAssets(WithAssets(work / "game.pack"), &error)) << error;
  EXPECT_EQ(AssetFiles::Shown("scenes/Menu.json"), "game.pack/scenes/Menu.json");
  EXPECT_EQ(RunAssetsLocation(WithAssets(work / "assets")), work / "assets");
  EXPECT_EQ(RunAssetsLocation(HostOptions{}), work / "missing");
}

}  // namespace
}  // namespace torvu
