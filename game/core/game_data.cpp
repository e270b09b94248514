#include "game/core/game_data.h"

#include <algorithm>

#include "engine/scene/asset.h"
#include "engine/scene/field_visitor.h"

namespace torvu {
namespace {

template <class T>
const T* EntryOf(const std::vector<T>* list, int level) {
  if (!list || level < 0 || static_cast<std::size_t>(level) >= list->size()) return nullptr;
  return &(*list)[static_cast<std::size_t>(level)];
}

template <class T>
void CheckLength(const std::vector<T>& list, const char* name, std::size_t levels, const char* levelsField,
                 std::vector<std::string>& problems) {
  if (list.size() == levels) return;
  problems.push_back(std::string(name) + " holds " + std::to_string(list.size()) + " entries for the " +
                     std::to_string(levels) + " levels of " + levelsField);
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

std::vector<std::string> GameData::RuleProblems() const {
  std::vector<std::string> problems;
  const std::size_t one = levelObjectives_StoryOne.size();
  CheckLength(levelHints_StoryOne, "levelHints_StoryOne", one, "levelObjectives_StoryOne", problems);
  CheckLength(levelName_StoryOne, "levelName_StoryOne", one, "levelObjectives_StoryOne", problems);
  CheckLength(levelCash_StoryOne, "levelCash_StoryOne", one, "levelObjectives_StoryOne", problems);
  CheckLength(energyCostOfLevel_StoryOne, "energyCostOfLevel_StoryOne", one, "levelObjectives_StoryOne", problems);
  const std::size_t two = levelObjectives_StoryTwo.size();
  CheckLength(levelHints_StoryTwo, "levelHints_StoryTwo", two, "levelObjectives_StoryTwo", problems);
  CheckLength(levelName_StoryTwo, "levelName_StoryTwo", two, "levelObjectives_StoryTwo", problems);
  CheckLength(levelCash_StoryTwo, "levelCash_StoryTwo", two, "levelObjectives_StoryTwo", problems);
  CheckLength(energyCostOfLevel_StoryTwo, "energyCostOfLevel_StoryTwo", two, "levelObjectives_StoryTwo", problems);
  return problems;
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

}  // namespace torvu
