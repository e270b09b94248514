#pragma once
// Chooses which level object of a gameplay scene comes alive: the one the
// stored mode names (mode_rules.h: the story level the player picked, the
// team-battle, defend-the-base or zombie level), or a fixed level while
// testing. A choice the scene
// cannot honour (a stored level or mode it holds no level for) sends the
// player back to level selection instead of leaving an empty scene.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/core/mode_rules.h"

namespace torvu {

class LevelLoader final : public Component {
 public:
  int levelToLoad = 0;                // the story level activated in mode 1
  std::vector<Ref<GameObject>> levels;  // by story level index; a level of another scene is empty
  Ref<GameObject> teamBattle, defendTheBase, zombieMode;
  bool testingGame = false;
  int levelNumber = 1;  // counted from 1: the level played while testing

  // The level object the stored mode and level name, or null.
  GameObject* ChooseLevel();

  void Start() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  GameObject* LevelOfMode(MissionLevel kind);
  GameObject* StoryLevel(int index) const;
  void LogStart(std::string_view event, int levelIndex) const;
  void BackToLevelSelection(const std::string& why);
};

}  // namespace torvu
