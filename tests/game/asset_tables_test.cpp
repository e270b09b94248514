// The game's tables checked as tables by --check-assets: a copy of the
// shipped assets with a per-level list cut short, a story level in the other
// scene's slot and a price below zero is told each, with file, object and
// field; the level slots of a loader, case by case; and the lists the game
// draws from, which must hold something.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/host/headless_host.h"
#include "engine/scene/asset.h"
#include "engine/scene/check_assets.h"
#include "engine/platform/temp_folder.h"

namespace torvu {
namespace {

using nlohmann::json;

json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  return json::parse(in, nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
}

void WriteJson(const std::filesystem::path& file, const json& value) { std::ofstream(file) << value.dump(2); }

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The problem lines of --check-assets over `folder`, without the summary.
std::vector<std::string> CheckedProblems(const std::filesystem::path& folder) {
  std::string error;
  auto options = ParseHostOptions({"--check-assets", "--assets", folder.string()}, &error);
  EXPECT_TRUE(options) << error;
  std::ostringstream out;
  if (options) RunCheckAssets(*options, out);
  Assets::SetRoot({});
  std::vector<std::string> lines = Lines(out.str());
  if (!lines.empty()) lines.pop_back();
  return lines;
}

json& LevelLoaderFields(json& scene) {
  for (json& object : scene["objects"])
    if (object.value("name", "") == "LevelLoader") return object["components"][0]["fields"];
  ADD_FAILURE() << "the scene has no LevelLoader";
  static json none;
  return none;
}

TEST(GameTables, ACopyOfTheAssetsWithBrokenTablesIsToldEachBreach) {
  testing::TempFolder folder;
  const std::filesystem::path copy = folder / "assets";
  std::filesystem::copy(Assets::Root(), copy, std::filesystem::copy_options::recursive);

  json gameData = ReadJson(copy / "data/GameData.json");
  gameData["levelCash_StoryOne"] = json(gameData["levelCash_StoryOne"].begin(), gameData["levelCash_StoryOne"].begin() + 3);
  gameData["horsePrices"][2] = -500;
  WriteJson(copy / "data/GameData.json", gameData);
  json storyOne = ReadJson(copy / "scenes/StoryOne_Levels.json");
  LevelLoaderFields(storyOne)["levels"][1] = {{"ref", "level3"}};  // level 1 is the second story scene's
  WriteJson(copy / "scenes/StoryOne_Levels.json", storyOne);

  const std::string levelCash = "assets/data/GameData.json: GameData.levelCash_StoryOne: has 3 entries, expects 19 "
                                "(one per story-one level)";
  const std::string horsePrice = "assets/data/GameData.json: GameData.horsePrices[2]: -500 is below zero";
  // Each scene or template field that loads the table hears of its breaches too.
  std::vector<std::string> told, heardByUsers;
  for (const std::string& line : CheckedProblems(copy))
    (line.find(": asset 'data/GameData.json' has a problem: ") == std::string::npos ? told : heardByUsers).push_back(line);
  EXPECT_EQ(told, (std::vector<std::string>{
                      "assets/scenes/StoryOne_Levels.json: object 'LevelLoader', LevelLoader.levels[1]: holds a "
                      "level, but level selection loads story level 1 in StoryTwo_Levels, not StoryOne_Levels",
                      levelCash,
                      horsePrice,
                  }));
  EXPECT_FALSE(heardByUsers.empty());
  for (const std::string& line : heardByUsers) {
    const std::string heard = line.substr(line.find("has a problem: ") + 15);
    EXPECT_TRUE(heard == levelCash || heard == horsePrice) << line;
  }
}

// A loader's level slots against the scene each story level is loaded in.
TEST(GameTables, ALevelSlotAgreesWithTheSceneItsLevelIsPlayedIn) {
  struct Case {
    const char* scene;
    std::vector<int> filled;  // the slots holding a level
    std::size_t slots;
    int testedLevel;  // 0: not testing
    std::vector<std::string> breaches;
  };
  const std::string first = "assets/scenes/StoryOne_Levels.json: object 'LevelLoader', LevelLoader.";
  const std::string second = "assets/scenes/StoryTwo_Levels.json: object 'LevelLoader', LevelLoader.";
  const Case cases[] = {
      {"StoryOne_Levels", {0, 3, 6, 17}, 19, 0, {}},
      {"StoryTwo_Levels", {1, 2, 18}, 19, 0, {}},
      {"StoryOne_Levels", {0, 1}, 4, 0,
       {first + "levels[1]: holds a level, but level selection loads story level 1 in StoryTwo_Levels, not "
                "StoryOne_Levels"}},
      {"StoryTwo_Levels", {9}, 11, 0,
       {second + "levels[9]: holds a level, but level selection loads story level 9 in StoryOne_Levels, not "
                 "StoryTwo_Levels"}},
      {"DefendTheBase", {0}, 1, 0,
       {"assets/scenes/DefendTheBase.json: object 'LevelLoader', LevelLoader.levels[0]: holds a level, but level "
        "selection loads story level 0 in StoryOne_Levels, not DefendTheBase"}},
      {"StoryTwo_Levels", {}, 20, 0, {second + "levels: has 20 slots; the story has 19 levels"}},
      {"StoryOne_Levels", {0}, 3, 1, {}},
      {"StoryOne_Levels", {0}, 3, 2, {first + "levelNumber: 2 is tested, but levels holds no such level"}},
      {"StoryOne_Levels", {0}, 3, 4, {first + "levelNumber: 4 is tested, but levels holds no such level"}},
  };
  for (const Case& c : cases) {
    testing::TempFolder folder;
    const std::filesystem::path assets = folder / "assets";
    std::filesystem::create_directories(assets / "scenes");
    json scene = {{"objects", json::array()}};
    json fields = {{"levels", json::array()}};
    for (std::size_t k = 0; k < c.slots; ++k) {
      const bool filled = std::find(c.filled.begin(), c.filled.end(), static_cast<int>(k)) != c.filled.end();
      const std::string id = "level" + std::to_string(k);
      fields["levels"].push_back(filled ? json{{"ref", id}} : json());
      if (filled) scene["objects"].push_back({{"id", id}, {"name", "Level" + std::to_string(k)}, {"active", false}});
    }
    if (c.testedLevel) {
      fields["testingGame"] = true;
      fields["levelNumber"] = c.testedLevel;
    }
    scene["objects"].push_back({{"name", "LevelLoader"}, {"components", {{{"type", "LevelLoader"}, {"fields", fields}}}}});
    WriteJson(assets / "scenes" / (std::string(c.scene) + ".json"), scene);
    EXPECT_EQ(CheckedProblems(assets), c.breaches) << c.scene << " with " << c.slots << " slots";
  }
}

// The lists the game draws from at random hold something, and no reward or
// count is below zero.
TEST(GameTables, EveryListDrawnFromHoldsSomethingAndNoRewardIsBelowZero) {
  testing::TempFolder folder;
  const std::filesystem::path assets = folder / "assets";
  std::filesystem::create_directories(assets / "scenes");
  auto object = [](const char* name, const json& component) {
    return json{{"name", name}, {"components", json::array({component})}};
  };
  json scene = {{"objects", json::array({
      object("Repeater", {{"type", "SoundRepeater"}}),
      object("Storm", {{"type", "ThanderMixture"}}),
      object("Rags", {{"type", "RandomBody"}}),
      object("Banner", {{"type", "CustomBannerAd"}}),
      object("Spawner", {{"type", "CompanionIns"}}),
      object("Gate", {{"type", "EnemySpawner"}}),
      object("Waves", {{"type", "DefendBaseManager"}, {"fields", {{"enemiesInWaveOne", -1}}}}),
      object("LevelUp", {{"type", "LevelUpMenuManager"}, {"fields", {{"reward", -100}}}}),
      object("Calendar", {{"type", "DailyRewards"},
                          {"fields", {{"rewards", json::array({{{"reward", 50}}, {{"reward", -5}}})}}}}),
  })}};
  WriteJson(assets / "scenes/Drawn.json", scene);

  std::vector<std::string> breaches;
  for (const std::string& line : CheckedProblems(assets))
    if (line.find("a required reference is not set") == std::string::npos) breaches.push_back(line);
  const std::string at = "assets/scenes/Drawn.json: object '";
  const std::string empty = ": is empty; it needs at least one entry";
  EXPECT_EQ(breaches, (std::vector<std::string>{
                          at + "Repeater', SoundRepeater.audioClips" + empty,
                          at + "Storm', ThanderMixture.audioClips" + empty,
                          at + "Rags', RandomBody.mats" + empty,
                          at + "Banner', CustomBannerAd.ads" + empty,
                          at + "Spawner', CompanionIns.companions2" + empty,
                          at + "Gate', EnemySpawner.pathManagers" + empty,
                          at + "Waves', DefendBaseManager.normalEnemies" + empty,
                          at + "Waves', DefendBaseManager.gaintEnemies" + empty,
                          at + "Waves', DefendBaseManager.runningEnemies" + empty,
                          at + "Waves', DefendBaseManager.enemySpawnPoints" + empty,
                          at + "Waves', DefendBaseManager.enemiesInWaveOne: -1 is below zero",
                          at + "LevelUp', LevelUpMenuManager.reward: -100 is below zero",
                          at + "Calendar', DailyRewards.rewards[1].reward: -5 is below zero",
                      }));
}

}  // namespace
}  // namespace torvu
