#pragma once
// The level screen: the story levels page by page. A tapped level is
// highlighted and, in the story campaign, its objective shown; play stores
// the level and loads the gameplay scene that holds it.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/scene/asset.h"
#include "engine/ui/sprite.h"
#include "game/core/scene_loading_screen.h"

namespace torvu {

class MenuNavigator;
class LevelObjective;

// Whether story level `level` (from 0) is played in the first story scene.
bool InFirstStoryScene(int level);
// The gameplay scenes that hold the story levels, as level selection names them unless the scene says otherwise.
inline constexpr const char* kStorySceneOne = "StoryOne_Levels";
inline constexpr const char* kStorySceneTwo = "StoryTwo_Levels";

class LevelSelect final : public Component {
 public:
  static constexpr const char* kNotEnoughEnergy = "Please wait for the energy to fill. You don't have enough energy.";

  Ref<MenuNavigator> canvasHandler;
  Ref<LevelObjective> lvlObjective;
  std::vector<Ref<GameObject>> levelsPage;
  // In level order; each with its number label as child 0, a lock marker as
  // child 1 and a selection marker as child 2.
  std::vector<Ref<GameObject>> levelsOfStoryOne;
  Asset<Sprite> selectedImg, defaultImg;
  std::string storySceneName_One = kStorySceneOne;
  std::string storySceneName_Two = kStorySceneTwo;
  SceneLoadingScreen loading = SceneLoadingScreen::ForSceneChange();

  // A level button, by its 0-based index.
  void LoadLevel(int id);
  void NextButton();
  void PreviousButton();
  void PlayLevel();
  // The scene that holds story level `couter`.
  std::string DertermineLevel(int couter) const;
  void LoadMainMenuAsync(const std::string& sName);

  int levelCounter() const { return levelCounter_; }
  int levelPageCounter() const { return levelPageCounter_; }
  const std::string& levelToLoad() const { return levelToLoad_; }

  void OnEnable() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void ShowPage();
  void MarkLevel(std::size_t index, bool selected);
  bool HasEnergyFor(int level) const;

  int levelPageCounter_ = 0;
  int levelCounter_ = 0;
  std::string levelToLoad_;
};

}  // namespace torvu
