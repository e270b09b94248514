#include "game/core/game_data.h"

#include <algorithm>

#include "engine/scene/asset.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/table_check.h"

namespace torvu {
namespace {

template <class T>
const T* EntryOf(const std::vector<T>* list, int level) {
  if (!list || level < 0 || static_cast<std::size_t>(level) >= list->size()) return nullptr;
  return &(*list)[static_cast<std::size_t>(level)];
}

}  // namespace

TORVU_DATA_ASSET(GameData);

int StoryTables::levelCount() const {
  std::size_t most = 0;
  for (std::size_t size : {names ? names->size() : 0, objectives ? objectives->size() : 0, hints ? hints->size() : 0,
                           cash ? cash->size() : 0, energyCost ? energyCost->size() : 0})
    most = std::max(most, size);
  return static_cast<int>(most);
}
const std::string* StoryTables::Name(int level) const { return EntryOf(names, level); }
const std::string* StoryTables::Objective(int level) const { return EntryOf(objectives, level); }
const std::string* StoryTables::Hint(int level) const { return EntryOf(hints, level); }
const int* StoryTables::Cash(int level) const { return EntryOf(cash, level); }
const int* StoryTables::EnergyCost(int level) const { return EntryOf(energyCost, level); }

StoryTables GameData::Story(StoryLine line) const {
  switch (line) {
    case StoryLine::One:
      return {&levelName_StoryOne, &levelObjectives_StoryOne, &levelHints_StoryOne, &levelCash_StoryOne,
              &energyCostOfLevel_StoryOne};
    case StoryLine::Two:
      return {&levelName_StoryTwo, &levelObjectives_StoryTwo, &levelHints_StoryTwo, &levelCash_StoryTwo,
              &energyCostOfLevel_StoryTwo};
    case StoryLine::None:
      return {};
  }
  return {};
}

void GameData::VisitFields(FieldVisitor& v) {
  v.Field("levelObjectives_StoryOne", levelObjectives_StoryOne);
  v.Field("levelHints_StoryOne", levelHints_StoryOne);
  v.Field("levelName_StoryOne", levelName_StoryOne);
  v.Field("levelCash_StoryOne", levelCash_StoryOne);
  v.Field("energyCostOfLevel_StoryOne", energyCostOfLevel_StoryOne);
  v.Field("levelObjectives_StoryTwo", levelObjectives_StoryTwo);
  v.Field("levelHints_StoryTwo", levelHints_StoryTwo);
  v.Field("levelName_StoryTwo", levelName_StoryTwo);
  v.Field("levelCash_StoryTwo", levelCash_StoryTwo);
  v.Field("energyCostOfLevel_StoryTwo", energyCostOfLevel_StoryTwo);
  v.Field("defendBaseModeObjective", defendBaseModeObjective);
  v.Field("teamBattleModeObjective", teamBattleModeObjective);
  v.Field("teamBattleCash", teamBattleCash);
  v.Field("zombieKillCash", zombieKillCash);
  v.Field("skipLevelPrice", skipLevelPrice);
  v.Field("levelExperience", levelExperience);
  v.Field("horsePrices", horsePrices);
  VisitAssetPaths(v, "warriorWithHorse", warriorWithHorse);
  VisitAssetPaths(v, "warriorWithoutHorse", warriorWithoutHorse);
  VisitAssetPaths(v, "companions", companions);
  VisitAssetPath(v, "cameraWarriorWithHorse", cameraWarriorWithHorse);
  VisitAssetPaths(v, "horseTemplates", horseTemplates);
}

void GameData::CheckRules(TableCheck& check) const {
  constexpr const char* kOnePerStoryOneLevel = "one per story-one level";
  check.Count("levelObjectives_StoryOne", levelObjectives_StoryOne, kStoryOneLevels, kOnePerStoryOneLevel);
  check.Count("levelHints_StoryOne", levelHints_StoryOne, kStoryOneLevels, kOnePerStoryOneLevel);
  check.Count("levelName_StoryOne", levelName_StoryOne, kStoryOneLevels, kOnePerStoryOneLevel);
  check.Count("levelCash_StoryOne", levelCash_StoryOne, kStoryOneLevels, kOnePerStoryOneLevel);
  check.Count("energyCostOfLevel_StoryOne", energyCostOfLevel_StoryOne, kStoryOneLevels, kOnePerStoryOneLevel);
  constexpr const char* kOnePerStoryTwoLevel = "one per story-two level";
  check.Count("levelObjectives_StoryTwo", levelObjectives_StoryTwo, kStoryTwoLevels, kOnePerStoryTwoLevel);
  check.Count("levelHints_StoryTwo", levelHints_StoryTwo, kStoryTwoLevels, kOnePerStoryTwoLevel);
  check.Count("levelName_StoryTwo", levelName_StoryTwo, kStoryTwoLevels, kOnePerStoryTwoLevel);
  check.Count("levelCash_StoryTwo", levelCash_StoryTwo, kStoryTwoLevels, kOnePerStoryTwoLevel);
  check.Count("energyCostOfLevel_StoryTwo", energyCostOfLevel_StoryTwo, kStoryTwoLevels, kOnePerStoryTwoLevel);

  check.NotNegative("levelCash_StoryOne", levelCash_StoryOne);
  check.NotNegative("energyCostOfLevel_StoryOne", energyCostOfLevel_StoryOne);
  check.NotNegative("levelCash_StoryTwo", levelCash_StoryTwo);
  check.NotNegative("energyCostOfLevel_StoryTwo", energyCostOfLevel_StoryTwo);
  check.NotNegative("teamBattleCash", teamBattleCash);
  check.NotNegative("zombieKillCash", zombieKillCash);
  check.NotNegative("skipLevelPrice", skipLevelPrice);
  check.NotNegative("levelExperience", levelExperience);
  check.NotNegative("horsePrices", horsePrices);

  // By character index, mounted and on foot alike; by horse index, beside the prices.
  check.NotEmpty("warriorWithHorse", warriorWithHorse);
  check.SameCount("warriorWithoutHorse", warriorWithoutHorse, "warriorWithHorse", warriorWithHorse);
  check.SameCount("horseTemplates", horseTemplates, "horsePrices", horsePrices);
  // Drawn from at random for every companion and loose horse spawned.
  check.NotEmpty("companions", companions);
  check.NotEmpty("horseTemplates", horseTemplates);
  if (cameraWarriorWithHorse.empty()) check.Breach("cameraWarriorWithHorse", "names no template; every level spawns it");
}

}  // namespace torvu
