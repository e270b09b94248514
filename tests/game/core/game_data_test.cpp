/*
 * Loads the shipped game data table through the asset system and checks it from three sides: the
 * file fits the table's fields, the lists have the lengths and values that the levels need, and
 * the table's own rule check names a broken field. The fixture loads the table for each test and
 * clears the asset cache afterwards. The broken-rule test changes copies, so the loaded table
 * stays as it was read. The last test stands outside the fixture because it points the asset root
 * at a temporary folder with a small file of its own.
 */
#include "game/core/game_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/platform/temp_folder.h"
#include "engine/scene/asset.h"
#include "engine/scene/table_check.h"

namespace torvu {
namespace {

constexpr std::size_t kStoryOneLevels = 19;

bool IsPrefabPath(const std::string& path) {
  // rfind from position 0 can only match at the start, so it works as a prefix test. Once it has
  // passed, the path has at least 8 characters and size() - 5 cannot wrap. Only the form is
  // checked: "prefabs/.json" would pass, and no file is opened.
  return path.rfind("prefabs/", 0) == 0 && path.size() > 5 && path.substr(path.size() - 5) == ".json";
}

class ShippedGameData : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string problems;
    asset = Assets::Load<GameData>(GameData::kAssetPath, &problems);
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use data without a
    // null check. A loaded asset may still come with problems, which is why the text is checked
    // separately.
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
  // Levels count from 0 here, so the last one is 18. Hints are left out of the loop: only their
  // number is checked, and one may be empty.
  for (std::size_t i = 0; i < kStoryOneLevels; ++i) {
    EXPECT_FALSE(data->levelObjectives_StoryOne[i].empty()) << "level " << i;
    EXPECT_FALSE(data->levelName_StoryOne[i].empty()) << "level " << i;
    EXPECT_GT(data->levelCash_StoryOne[i], 0) << "level " << i;
    EXPECT_GT(data->energyCostOfLevel_StoryOne[i], 0) << "level " << i;
  }
}

TEST_F(ShippedGameData, StoryTwoAndTheRewardsAreComplete) {
  EXPECT_FALSE(data->levelObjectives_StoryTwo.empty());
  // No length is fixed for story two here; the objectives list sets the one that the hints and the
  // cash must match.
  EXPECT_EQ(data->levelHints_StoryTwo.size(), data->levelObjectives_StoryTwo.size());
  EXPECT_EQ(data->levelCash_StoryTwo.size(), data->levelObjectives_StoryTwo.size());
  EXPECT_FALSE(data->defendBaseModeObjective.empty());
  EXPECT_GT(data->skipLevelPrice, 0);
  EXPECT_GT(data->levelExperience, 0);
}

TEST_F(ShippedGameData, TemplatesPointAtPrefabsOnePerCharacterAndHorse) {
  EXPECT_FALSE(data->warriorWithHorse.empty());
  EXPECT_EQ(data->warriorWithoutHorse.size(), data->warriorWithHorse.size());
  EXPECT_EQ(data->horseTemplates.size(), data->horsePrices.size());
  EXPECT_TRUE(IsPrefabPath(data->cameraWarriorWithHorse)) << data->cameraWarriorWithHorse;
  for (const auto* list : {&data->warriorWithHorse, &data->warriorWithoutHorse, &data->companions, &data->horseTemplates})
    for (const std::string& path : *list) EXPECT_TRUE(IsPrefabPath(path)) << path;
}

// Each change to the shipped table breaks exactly one of its rules.
TEST_F(ShippedGameData, EachBrokenRuleIsNamedByItsField) {
  const std::size_t characters = data->warriorWithHorse.size();
  const std::size_t horses = data->horsePrices.size();
  // One case writes horsePrices[2] and others drop the last entry of a list, so the lists must be
  // long enough for that.
  ASSERT_GT(characters, 2u);
  ASSERT_GT(horses, 3u);
  struct Case {
    const char* what;
    std::function<void(GameData&)> change;
    std::string breach;
  };
  // Where two lists must match, one sets the count and the other is blamed. Dropping a price
  // therefore names horseTemplates: with 5 horses it still has 5 entries and expects 4.
  const Case cases[] = {
      {"a story-one list cut short", [](GameData& d) { d.levelHints_StoryOne.resize(18); },
       "GameData.levelHints_StoryOne: has 18 entries, expects 19 (one per story-one level)"},
      {"a story-two list one too long", [](GameData& d) { d.levelCash_StoryTwo.push_back(300); },
       "GameData.levelCash_StoryTwo: has 7 entries, expects 6 (one per story-two level)"},
      {"a level's reward below zero", [](GameData& d) { d.levelCash_StoryOne[4] = -1; },
       "GameData.levelCash_StoryOne[4]: -1 is below zero"},
      {"a level's energy cost below zero", [](GameData& d) { d.energyCostOfLevel_StoryOne[0] = -3; },
       "GameData.energyCostOfLevel_StoryOne[0]: -3 is below zero"},
      {"a skip that pays the player", [](GameData& d) { d.skipLevelPrice = -1000; },
       "GameData.skipLevelPrice: -1000 is below zero"},
      {"a win that takes experience", [](GameData& d) { d.levelExperience = -1; },
       "GameData.levelExperience: -1 is below zero"},
      {"a horse sold for less than nothing", [](GameData& d) { d.horsePrices[2] = -500; },
       "GameData.horsePrices[2]: -500 is below zero"},
      {"a character with no on-foot template", [](GameData& d) { d.warriorWithoutHorse.pop_back(); },
       "GameData.warriorWithoutHorse: has " + std::to_string(characters - 1) + " entries, expects " +
           std::to_string(characters) + " (as many as warriorWithHorse)"},
      {"a horse with no price", [](GameData& d) { d.horsePrices.pop_back(); },
       "GameData.horseTemplates: has " + std::to_string(horses) + " entries, expects " + std::to_string(horses - 1) +
           " (as many as horsePrices)"},
      {"no companion to spawn", [](GameData& d) { d.companions.clear(); },
       "GameData.companions: is empty; it needs at least one entry"},
      {"no camera rig", [](GameData& d) { d.cameraWarriorWithHorse.clear(); },
       "GameData.cameraWarriorWithHorse: names no template; every level spawns it"},
  };
  for (const Case& c : cases) {
    // A new copy and a new check for each case keep one broken rule from showing up in the next
    // case.
    GameData changed = *data;
    c.change(changed);
    TableCheck check(GameData::kAssetPath, "GameData");
    changed.CheckRules(check);
    // Comparing the whole list also fails the case when a change causes a second breach.
    EXPECT_EQ(check.breaches(), std::vector<std::string>{c.breach}) << c.what;
  }
}

TEST(GameDataFile, AMisspeltFieldIsReportedByName) {
  testing::TempFolder folder;
  std::filesystem::create_directories(folder / "data");
  // The temporary stream is destroyed at the end of this statement, which closes the file before
  // Load reads it.
  std::ofstream(folder / "data" / "GameData.json") << "// prices only\n{ \"skipLevelPrice\": 250, \"horsePrice\": [0] }";
  const std::filesystem::path shippedRoot = Assets::Root();
  Assets::SetRoot(folder.path());
  std::string problems;
  Asset<GameData> asset = Assets::Load<GameData>(GameData::kAssetPath, &problems);
  // The root is put back before the first ASSERT, which would leave the test early and let later
  // tests load from the temporary folder.
  Assets::SetRoot(shippedRoot);
  Assets::ClearCache();
  // An unknown field is reported but does not fail the load: the correctly spelt skipLevelPrice
  // still gets its 250.
  ASSERT_TRUE(asset) << problems;
  EXPECT_EQ(asset->skipLevelPrice, 250);
  EXPECT_NE(problems.find("horsePrice"), std::string::npos) << problems;
}

}  // namespace
}  // namespace torvu
