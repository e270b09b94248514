#pragma once
// The mode screen: the player picks a game mode, stored as the mode number
// (1 story, 2 second story, 3 team battle, 4 defend the base, 5 zombie rush).
// The story modes go on to level selection; the others load their scene.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/scene/asset.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "game/core/scene_loading_screen.h"

namespace torvu {

class MenuNavigator;

class ModeSelectionMenuManager final : public Component {
 public:
  Ref<MenuNavigator> canvasHandler;
  Ref<Image> campaignButton, pvpButton, defendModeButton, zombieButton;
  // Picture 0 not selected, 1 selected.
  std::vector<Asset<Sprite>> campaignModeButtons, pvpModeButtons, defendModeButtons, zombieModeButtons;
  std::string pvpMode = "DefendTheBase";
  std::string defendBaseName = "DefendTheBase";
  std::string zombieModeName = "ZombieMode";
  SceneLoadingScreen loading = SceneLoadingScreen::ForSceneChange();

  // Stores mode `index` (1 to 5) and marks its button.
  void OnClick_SelectMode(int index);
  void OnClick_Next();
  void LoadSceneAsync(const std::string& sName);

  void Start() override { OnClick_SelectMode(1); }
  void VisitFields(FieldVisitor& v) override;

 private:
  void MarkButtons(int mode);
};

}  // namespace torvu
