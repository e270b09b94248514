/*
 * Registers the game-data table as an asset and hands its members to a visitor, each under the
 * text name it has in the data. Only story one has level names and energy costs.
 */
#include "game/core/game_data.h"

#include "engine/scene/asset.h"
#include "engine/scene/field_visitor.h"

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
  // These members hold template paths, so they go through the asset-path helpers, while plain text
  // such as defendBaseModeObjective stays with Field.
  VisitAssetPaths(v, "warriorWithHorse", warriorWithHorse);
  VisitAssetPaths(v, "warriorWithoutHorse", warriorWithoutHorse);
  VisitAssetPaths(v, "companions", companions);
  VisitAssetPath(v, "cameraWarriorWithHorse", cameraWarriorWithHorse);
  VisitAssetPaths(v, "horseTemplates", horseTemplates);
}

}  // namespace torvu
