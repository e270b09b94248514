#pragma once
// The game-data table: level texts, rewards, prices and the templates of the
// characters, companions, horses and camera. Read-only data:
// Assets::Load<GameData>(GameData::kAssetPath), or an asset field. Arrays are
// indexed by the 0-based level, character or horse index.
#include <cstddef>
#include <string>
#include <vector>

namespace torvu {

class FieldVisitor;
class TableCheck;

struct GameData {
  static constexpr const char* kAssetPath = "data/GameData.json";
  // The story levels: one entry of each per-level list for each.
  static constexpr std::size_t kStoryOneLevels = 19;
  static constexpr std::size_t kStoryTwoLevels = 6;

  std::vector<std::string> levelObjectives_StoryOne;
  std::vector<std::string> levelHints_StoryOne;
  std::vector<std::string> levelName_StoryOne;  // shown after "MISSION NO. "
  std::vector<int> levelCash_StoryOne;
  std::vector<int> energyCostOfLevel_StoryOne;
  std::vector<std::string> levelObjectives_StoryTwo;
  std::vector<std::string> levelHints_StoryTwo;
  std::vector<int> levelCash_StoryTwo;
  std::string defendBaseModeObjective;
  int skipLevelPrice = 0;
  int levelExperience = 0;  // shown as "Exp +" and the number
  std::vector<int> horsePrices;
  // Templates by prefab path below the assets folder (prefabs/...), loaded
  // with Assets::Load<Prefab> when one is spawned, so only the chosen ones load.
  std::vector<std::string> warriorWithHorse;
  std::vector<std::string> warriorWithoutHorse;
  std::vector<std::string> companions;
  std::string cameraWarriorWithHorse;  // spawned for mounted and on-foot levels alike
  std::vector<std::string> horseTemplates;

  void VisitFields(FieldVisitor& visitor);
  // Per-level lists one entry per level, a template list for every kind the
  // game picks from, prices and rewards not below zero.
  void CheckRules(TableCheck& check) const;
};

}  // namespace torvu
