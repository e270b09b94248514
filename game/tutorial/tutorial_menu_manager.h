#pragma once
// The first mission's teacher. When play is pressed it shows the instruction
// panels one after another, each closed by the player: closing the first
// brings up the movement stick, closing the second the guiding arrow. Zones
// along the level stop the player in front of an action panel (crouch, lock
// on); its button lets the player go and does the action once. The newest one
// is Instance().
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/kept_instance.h"
#include "engine/core/ref.h"
#include "game/core/tutorial_trigger_type.h"

namespace torvu {

class CharacterInput;
class CharacterMotor;
class LockOn;
class PlayerUIManager;

class TutorialMenuManager final : public Component, public KeptInstance<TutorialMenuManager> {
 public:
  // The next panel waits half the first one's delay.
  static constexpr float kNextPanelShare = 0.5f;

  Ref<PlayerUIManager> uiMan;
  std::vector<Ref<GameObject>> tutorialObjects;  // the instruction panels, in order
  float delayInTutorial = 1;                     // seconds before the first panel
  Ref<GameObject> crouchTutorial, jumpTutorial, lockOnTutorial;

  void OnClick_PlayedTutorial();
  void ShowCrouchTutorial();
  void ShowJumpTutorial();
  void ShowLockOnTutorial();
  // Shows the action panel a zone of `type` teaches; false when there is none to show.
  bool ShowActionPanel(TutorialTriggerType type);
  void OnClick_PressCrouchButton();
  void OnClick_PressJumpButton();
  void OnClick_PressLockOnButton();
  void OnClick_PressLockOnGameplay();

  void Awake() override { ClaimNewest(this); }
  void OnEnable() override;
  void Start() override { tutorialIndex = 0; }
  void OnDisable() override;
  void OnDestroy() override { Release(this); }
  void VisitFields(FieldVisitor& v) override;

 private:
  void GameStarted();
  Routine ShowCurrentPanelAfter(float seconds);
  void ShowCurrentPanel();
  bool ShowPanel(const Ref<GameObject>& panel, const char* what);
  void HidePanel(const Ref<GameObject>& panel);
  // The spawned player's component of the kind, or null after logging what is missing.
  template <class T>
  T* PlayerPart(const char* what);
  void LetPlayerGo();

  bool LockOn = false;    // the in-mission lock-on toggle: set, its next press locks on
  int tutorialIndex = 0;  // the instruction panel up or next
};

}  // namespace torvu
