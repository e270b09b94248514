/*
 * Checks that scenes, prefabs and the asset check all read through whichever source is in use:
 * files in memory, a folder or a pack. The InstalledSource fixture puts a MemorySource in place
 * before each test and takes it out afterwards. AssetFiles cleans or refuses a path before it asks
 * the source, so sources see only plain relative paths. The last test switches sources with
 * Assets::Use and expects a failed switch to leave the current one working.
 */
#include "engine/assets/asset_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "engine/assets/directory_source.h"
#include "engine/assets/packed_source.h"
#include "engine/scene/asset.h"
#include "engine/scene/check_assets.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_manager.h"
#include "tests/engine/assets/memory_source.h"
#include "tests/engine/scene/scene_test_support.h"

namespace torvu {
namespace {

using testing::MemorySource;

// Asset files that exist nowhere on disk, installed for one test.
class InstalledSource : public ::testing::Test {
 protected:
  void SetUp() override {
    Assets::Install(std::make_shared<MemorySource>(std::map<std::string, std::string>{
        {"scenes/Arena.json", R"({ "objects": [ { "name": "Gate", "template": "prefabs/units/Guard.json" } ] })"},
        {"scenes/drafts/Old.json", "{}"},
        {"scenes/notes.txt", "not a scene"},
        {"prefabs/units/Guard.json", R"({ "objects": [ { "name": "Guard" } ] })"},
    }));
  }
  // The installed source is shared state, so it is taken out again; otherwise later tests would
  // see these files.
  void TearDown() override { Assets::Install(nullptr); }
  testing::TempAssets folder;  // on disk, and empty: nothing may come from it
};

TEST_F(InstalledSource, ListsFindsAndReadsEveryAssetThroughTheSource) {
  EXPECT_EQ(SceneManager::SceneNames(), std::vector<std::string>{"Arena"}) << "scenes/ itself, .json only";
  std::string error;
  // MemorySource looks names up exactly, so this succeeds only because the "./" is removed before
  // the source is asked.
  EXPECT_TRUE(Assets::Exists("prefabs/units/./Guard.json", &error)) << error;
  EXPECT_FALSE(Assets::Exists("prefabs/units/Knight.json", &error));
  EXPECT_EQ(error, "missing asset 'prefabs/units/Knight.json' (no file memory/prefabs/units/Knight.json)");
  Asset<Prefab> guard = Assets::Load<Prefab>("prefabs/units/Guard.json", &error);
  ASSERT_TRUE(guard) << error;
  EXPECT_EQ(guard->name, "Guard");
  EXPECT_EQ(guard->document->file, "memory/prefabs/units/Guard.json");
}

TEST_F(InstalledSource, CheckAssetsChecksWhatTheSourceHolds) {
  std::ostringstream out;
  EXPECT_EQ(CheckAssets(out), 0) << out.str();
  // One scene, not two: drafts/Old.json lies deeper than scenes/ itself and is left out, as it is
  // from the scene names.
  EXPECT_EQ(out.str(), "checked 1 scene, 1 template and 0 data tables: 0 problems\n");
}

TEST_F(InstalledSource, PathsThatLeaveTheAssetsAreRefusedBeforeAnySourceIsAsked) {
  std::string bytes, error;
  EXPECT_FALSE(AssetFiles::Read("../scenes/Arena.json", &bytes, &error));
  EXPECT_NE(error.find("leaves the assets folder"), std::string::npos) << error;
  EXPECT_FALSE(AssetFiles::Exists("/scenes/Arena.json"));
  // A listing has no error to fill, so a refused folder gives an empty list.
  EXPECT_TRUE(AssetFiles::Files("..").empty());
  // MemorySource adds its own slash, so an untrimmed "scenes/" would be searched as "scenes//" and
  // find nothing.
  EXPECT_EQ(AssetFiles::Files("scenes/"), AssetFiles::Files("scenes"));
}

TEST(AssetLocation, AFolderOrAPackAndABrokenPackChangesNothing) {
  testing::TempAssets folder;
  folder.Write("scenes/Menu.json", "{}");
  std::string bytes, error;
  ASSERT_TRUE(PackedSource::Pack(DirectorySource(folder.root()), &bytes, &error)) << error;
  // Both packs lie beside the assets folder, not in it, so they outlive its removal below.
  const std::filesystem::path pack = folder.root().parent_path() / "game.pack";
  const std::filesystem::path broken = folder.root().parent_path() / "broken.pack";
  std::ofstream(pack, std::ios::binary) << bytes;
  // Ten bytes hold the 8-byte signature and half of the 4-byte file count, so the pack is
  // recognised and then ends inside its index.
  std::ofstream(broken, std::ios::binary) << bytes.substr(0, 10);
  // With the folder gone, whatever is found from here on must come from the pack.
  std::filesystem::remove_all(folder.root());

  ASSERT_TRUE(Assets::Use(pack, &error)) << error;
  EXPECT_EQ(SceneManager::SceneNames(), std::vector<std::string>{"Menu"});
  EXPECT_EQ(AssetFiles::Shown("scenes/Menu.json"), "game.pack/scenes/Menu.json");
  EXPECT_FALSE(Assets::Use(broken, &error));
  EXPECT_NE(error.find("broken.pack: the pack ends inside its index"), std::string::npos) << error;
  EXPECT_EQ(AssetFiles::Shown("scenes/Menu.json"), "game.pack/scenes/Menu.json") << "the pack in use stays";

  // Nothing has created "other", yet Use accepts it; its absence only shows as an empty list of
  // scenes.
  ASSERT_TRUE(Assets::Use(folder.root().parent_path() / "other", &error)) << "a folder is taken as it is";
  EXPECT_EQ(Assets::Root(), folder.root().parent_path() / "other");
  EXPECT_TRUE(SceneManager::SceneNames().empty());
}

}  // namespace
}  // namespace torvu
