#pragma once
// The main-menu screen: the top bar, the name panel for a player without a
// name, the daily-reward button and its first-time lock, the selected
// character's display model with its orbit camera, and the buttons that
// leave the game or open pages outside it.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/scene/asset.h"
#include "engine/scene/prefab.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"

namespace torvu {

class CanvasHandler;
class DailyRewards;
class TopBarScript;
class TweenAnimation;

class MainMenu final : public Component {
 public:
  Ref<CanvasHandler> canvasHandler;
  Ref<TopBarScript> topBar;
  std::vector<Ref<GameObject>> character;  // display model by character index
  Asset<Prefab> characterCamera;
  Ref<GameObject> characterCameraViewPos;
  std::vector<Asset<Sprite>> dailyRewardSprite;  // 0: a prize waits, 1: nothing waits
  Ref<Image> dailyRewardButton;
  Ref<TweenAnimation> dailyRewardAnimation;
  Ref<GameObject> exitButton;
  Ref<GameObject> characterSelectionIndicator;
  Ref<DailyRewards> dailyReward;
  Ref<Button> dailyRwdButton;
  Ref<GameObject> dailyRewardAnimObj;
  Ref<Button> playButton;
  Ref<GameObject> playButtonAnimation;

  void OnClick_OpenSpecificIndexOfWeapon(int index);
  void Exit();
  void RateUs();
  void Promotion(const std::string& s);
  void MoreGames();
  void FaceBook();
  void ToggleObject(GameObject* target);
  void OpenURL(const std::string& val);
  void DailyPrizeClaimed();
  void OnClaimPrize(int day);

  GameObject* cameraObject() const { return cam_.get(); }
  const std::vector<Ref<Button>>& lockedButtons() const { return allButtons_; }

  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void ShowDailyRewardButton(bool prizeWaiting);
  void ShowCharacter(bool shown);
  void CreateOrbitCamera();
  void DestroyOrbitCamera();
  void LockForFirstReward();
  void UnlockButtons();

  Ref<GameObject> cam_;
  std::vector<Ref<Button>> allButtons_;
  bool lockedForFirstReward_ = false;
};

}  // namespace torvu
