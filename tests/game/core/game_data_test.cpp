/*
 * Checks the game data table that ships with the game, then the loader's answer to a misspelt
 * field. The fixture loads the real file for every test and clears the asset cache afterwards.
 * Most checks compare list lengths, because the lists are parallel: one index stands for the same
 * level, character or horse in each.
 */
#include "game/core/game_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/temp_folder.h"
#include "engine/scene/asset.h"

namespace torvu {
namespace {

// Adding a level means one more entry in all five lists below and a new number here.
constexpr std::size_t kStoryOneLevels = 19;

// Looks only at the form of the path, not at whether the file exists. The prefix and length tests
// come first, so size() - 5 cannot wrap round on a short string.
bool IsPrefabPath(const std::string& path) {
  return path.rfind("prefabs/", 0) == 0 && path.size() > 5 && path.substr(path.size() - 5) == ".json";
}

class ShippedGameData : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string problems;
    asset = Assets::Load<GameData>(GameData::kAssetPath, &problems);
    // A fatal failure in SetUp makes the test framework skip the test body, so no test goes on to
    // use a null data pointer.
    ASSERT_TRUE(asset) << problems;
    EXPECT_EQ(problems, "") << "every field of the file is one the table has, of its kind";
    data = asset.get();
  }
  void TearDown() override { Assets::ClearCache(); }
  Asset<GameData> asset;
  GameData* data = nullptr;
};

TEST_F(ShippedGameData, HasEveryStoryOneLevel) {
  EXPECT_EQ(data->levelObjectives_StoryOne.size(), kStoryOneLevels);
  EXPECT_EQ(data->levelHints_StoryOne.size(), kStoryOneLevels);
  EXPECT_EQ(data->levelName_StoryOne.size(), kStoryOneLevels);
  EXPECT_EQ(data->levelCash_StoryOne.size(), kStoryOneLevels);
  EXPECT_EQ(data->energyCostOfLevel_StoryOne.size(), kStoryOneLevels);
  for (std::size_t i = 0; i < kStoryOneLevels; ++i) {
    EXPECT_FALSE(data->levelObjectives_StoryOne[i].empty()) << "level " << i;
    EXPECT_FALSE(data->levelName_StoryOne[i].empty()) << "level " << i;
    EXPECT_GT(data->levelCash_StoryOne[i], 0) << "level " << i;
    EXPECT_GT(data->energyCostOfLevel_StoryOne[i], 0) << "level " << i;
  }
}

TEST_F(ShippedGameData, StoryTwoAndTheRewardsAreComplete) {
  EXPECT_FALSE(data->levelObjectives_StoryTwo.empty());
  // The objectives set the number of levels here; unlike story one, no fixed count is expected.
  EXPECT_EQ(data->levelHints_StoryTwo.size(), data->levelObjectives_StoryTwo.size());
  EXPECT_EQ(data->levelCash_StoryTwo.size(), data->levelObjectives_StoryTwo.size());
  EXPECT_FALSE(data->defendBaseModeObjective.empty());
  EXPECT_GT(data->skipLevelPrice, 0);
  EXPECT_GT(data->levelExperience, 0);
}

TEST_F(ShippedGameData, TemplatesPointAtPrefabsOnePerCharacterAndHorse) {
  EXPECT_FALSE(data->warriorWithHorse.empty());
  // Each character has a mounted and an unmounted template, so the two lists must be equally long.
  EXPECT_EQ(data->warriorWithoutHorse.size(), data->warriorWithHorse.size());
  EXPECT_EQ(data->horseTemplates.size(), data->horsePrices.size());
  EXPECT_TRUE(IsPrefabPath(data->cameraWarriorWithHorse)) << data->cameraWarriorWithHorse;
  for (const auto* list : {&data->warriorWithHorse, &data->warriorWithoutHorse, &data->companions, &data->horseTemplates})
    for (const std::string& path : *list) EXPECT_TRUE(IsPrefabPath(path)) << path;
}

TEST(GameDataFile, AMisspeltFieldIsReportedByName) {
  testing::TempFolder folder;
  std::filesystem::create_directories(folder / "data");
  // The table's field is horsePrices, so horsePrice matches nothing. The load must still succeed
  // and keep the valid price, and the comment line at the top must not trouble the parser.
  std::ofstream(folder / "data" / "GameData.json") << "// prices only\n{ \"skipLevelPrice\": 250, \"horsePrice\": [0] }";
  const std::filesystem::path shippedRoot = Assets::Root();
  Assets::SetRoot(folder.path());
  std::string problems;
  Asset<GameData> asset = Assets::Load<GameData>(GameData::kAssetPath, &problems);
  // The root and the cache are put back before the checks, because a failed ASSERT leaves the test
  // at once and later tests would load from the temporary folder.
  Assets::SetRoot(shippedRoot);
  Assets::ClearCache();
  ASSERT_TRUE(asset) << problems;
  EXPECT_EQ(asset->skipLevelPrice, 250);
  EXPECT_NE(problems.find("horsePrice"), std::string::npos) << problems;
}

}  // namespace
}  // namespace torvu
