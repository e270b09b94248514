/*
 * Runs the asset check from parsed command-line options over a temporary folder holding one broken
 * scene, and expects a result of 1 plus a report that names the file and counts the problems.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/host/headless_host.h"
#include "engine/scene/asset.h"
#include "tests/engine/platform/temp_folder.h"

namespace torvu {
namespace {

// The folder named by --assets is the one checked, not the game's own assets.
TEST(CheckAssetsCommand, ChecksTheFolderItIsGiven) {
  testing::TempFolder broken;
  std::filesystem::create_directories(broken / "scenes");
  // The JSON stops inside an array, so it can be opened but not parsed.
  std::ofstream(broken / "scenes/Torn.json") << "{ \"objects\": [";
  std::string error;
  auto options = ParseHostOptions({"--check-assets", "--assets", broken.path().string()}, &error);
  ASSERT_TRUE(options) << error;
  std::ostringstream out;
  EXPECT_EQ(RunCheckAssets(*options, out), 1);
  // The asset root is static, so it is reset before later tests can pick up this temporary folder.
  Assets::SetRoot({});
  EXPECT_NE(out.str().find("scenes/Torn.json: malformed JSON"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("checked 1 scene, 0 templates and 0 data tables: 1 problem"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace torvu
