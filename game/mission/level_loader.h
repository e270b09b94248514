#pragma once
// Chooses which level object of a gameplay scene comes alive: the one the
// stored mode names (mode_rules.h: the story level the player picked in
// either story, the team-battle, defend-the-base or zombie level), or a fixed
// level while testing. A choice the scene cannot honour (a stored level or
// mode it holds no level for) tells the player so on the HUD's information
// popup and, once it is closed, goes back to where the mission was chosen.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/core/mode_rules.h"

namespace torvu {

class LevelLoader final : public Component {
 public:
  static constexpr const char* kNoSuchMission = "This mission is not ready yet. Choose another one.";

  int levelToLoad = 0;                  // the story level activated in a story mode
  std::vector<Ref<GameObject>> levels;  // by story-one level index; a level of another scene is empty
  std::vector<Ref<GameObject>> storyTwoLevels;  // by story-two level index
  Ref<GameObject> teamBattle, defendTheBase, zombieMode;
  bool testingGame = false;
  int levelNumber = 1;  // counted from 1: the story-one level played while testing

  // The level object the stored mode and level name, or null.
  GameObject* ChooseLevel();

  void Start() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  GameObject* LevelOfMode(const ModeRules& mode);
  static GameObject* StoryLevel(const std::vector<Ref<GameObject>>& story, int index);
  void LogStart(std::string_view event, int levelIndex) const;
  void NoLevelToPlay(const std::string& why);
  // An instance member: Clang 14 cannot emit this routine as a free or static function under the fuzz flags.
  Routine LeaveOnceTold(int returnTarget);
  bool PlayerIsBeingTold() const;
  void Leave(int returnTarget);
};

}  // namespace torvu
