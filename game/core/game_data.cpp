/*
 * Lists the fields of the game-data table for a visitor and checks the rules its lists must keep.
 * Code that indexes these lists by level, character or horse relies on the counts checked here, so
 * a list added to the table belongs in both functions.
 */
#include "game/core/game_data.h"

#include "engine/scene/asset.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/table_check.h"

namespace torvu {

TORVU_DATA_ASSET(GameData);

void GameData::VisitFields(FieldVisitor& v) {
  v.Field("levelObjectives_StoryOne", levelObjectives_StoryOne);
  v.Field("levelHints_StoryOne", levelHints_StoryOne);
  v.Field("levelName_StoryOne", levelName_StoryOne);
  v.Field("levelCash_StoryOne", levelCash_StoryOne);
  v.Field("energyCostOfLevel_StoryOne", energyCostOfLevel_StoryOne);
  v.Field("levelObjectives_StoryTwo", levelObjectives_StoryTwo);
  v.Field("levelHints_StoryTwo", levelHints_StoryTwo);
  v.Field("levelCash_StoryTwo", levelCash_StoryTwo);
  v.Field("defendBaseModeObjective", defendBaseModeObjective);
  v.Field("skipLevelPrice", skipLevelPrice);
  v.Field("levelExperience", levelExperience);
  v.Field("horsePrices", horsePrices);
  VisitAssetPaths(v, "warriorWithHorse", warriorWithHorse);
  VisitAssetPaths(v, "warriorWithoutHorse", warriorWithoutHorse);
  VisitAssetPaths(v, "companions", companions);
  VisitAssetPath(v, "cameraWarriorWithHorse", cameraWarriorWithHorse);
  VisitAssetPaths(v, "horseTemplates", horseTemplates);
}

// Breaches are handed to `check`; nothing is returned or corrected here. The per-level counts are
// exact: story one needs 19 entries in each of its lists and story two needs 6, so a new level
// means raising the constant and extending every list of that story.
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
  check.Count("levelCash_StoryTwo", levelCash_StoryTwo, kStoryTwoLevels, kOnePerStoryTwoLevel);

  check.NotNegative("levelCash_StoryOne", levelCash_StoryOne);
  check.NotNegative("energyCostOfLevel_StoryOne", energyCostOfLevel_StoryOne);
  check.NotNegative("levelCash_StoryTwo", levelCash_StoryTwo);
  check.NotNegative("skipLevelPrice", skipLevelPrice);
  check.NotNegative("levelExperience", levelExperience);
  check.NotNegative("horsePrices", horsePrices);

  // By character index, mounted and on foot alike; by horse index, beside the prices.
  check.NotEmpty("warriorWithHorse", warriorWithHorse);
  // One index picks from both lists, so equal counts keep it valid in each. As warriorWithHorse
  // may not be empty, this rules out an empty warriorWithoutHorse too.
  check.SameCount("warriorWithoutHorse", warriorWithoutHorse, "warriorWithHorse", warriorWithHorse);
  check.SameCount("horseTemplates", horseTemplates, "horsePrices", horsePrices);
  // Drawn from at random for every companion and loose horse spawned.
  check.NotEmpty("companions", companions);
  // The count rule above would accept no horses and no prices, so emptiness needs its own check.
  check.NotEmpty("horseTemplates", horseTemplates);
  // A single path rather than a list, so it is tested by hand.
  if (cameraWarriorWithHorse.empty()) check.Breach("cameraWarriorWithHorse", "names no template; every level spawns it");
}

}  // namespace torvu
