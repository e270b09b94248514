/*
 * Runs two kinds of tutorial panel for the spawned player. The instruction panels form a chain:
 * the game-start event starts a timed coroutine, that shows the panel at tutorialIndex, and the
 * player's closing click moves the index on and starts the next wait. The action panels stand
 * outside the chain: each is shown on request, and its button hides it, unlocks the player's input
 * and performs the action. The player's components are looked up afresh through PlayerPart at each
 * press, so a player must have been spawned by then.
 */
#include "game/tutorial/tutorial_menu_manager.h"

#include <string>

#include "engine/core/component_log.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/mission/hud_menu_manager.h"
#include "game/mission/player_spawner_menu_manager.h"
#include "game/mission/player_ui_manager.h"
#include "game/tutorial/arrow_indicator.h"
#include "packages/character/character_input.h"
#include "packages/character/character_motor.h"
#include "packages/character/lock_on.h"

namespace torvu {

// ---- the instruction panels ----

void TutorialMenuManager::OnEnable() { HudMenuManager::onGameStart().Add(this, &TutorialMenuManager::GameStarted); }

// Takes back exactly what OnEnable added, the same object and method, so a disabled teacher does
// not start its panels when the game starts.
void TutorialMenuManager::OnDisable() {
  HudMenuManager::onGameStart().Remove(this, &TutorialMenuManager::GameStarted);
}

void TutorialMenuManager::GameStarted() { StartCoroutine(ShowCurrentPanelAfter(delayInTutorial)); }

// The index is read after the wait, not when the coroutine starts, so the panel shown is the one
// that is current by then.
Routine TutorialMenuManager::ShowCurrentPanelAfter(float seconds) {
  co_await WaitForSeconds(seconds);
  ShowCurrentPanel();
}

void TutorialMenuManager::ShowCurrentPanel() {
  if (tutorialIndex < 0 || tutorialIndex >= static_cast<int>(tutorialObjects.size())) {
    LogError(this, "has no instruction panel " + std::to_string(tutorialIndex) + " to show");
    return;
  }
  ShowPanel(tutorialObjects[static_cast<std::size_t>(tutorialIndex)], "instruction panel");
}

// Closes the current panel, brings up what it taught and queues the next one. With three panels
// the index goes 0, 1, 2 and then stays at 2, so a further click only hides the last panel again.
// An empty list fails the range check and is logged.
void TutorialMenuManager::OnClick_PlayedTutorial() {
  const int count = static_cast<int>(tutorialObjects.size());
  if (tutorialIndex < 0 || tutorialIndex >= count) {
    LogError(this, "has no instruction panel " + std::to_string(tutorialIndex) + " to close");
    return;
  }
  HidePanel(tutorialObjects[static_cast<std::size_t>(tutorialIndex)]);
  // These rewards come before the test for the last panel, so they are given even when the list
  // ends here: a lone panel still brings up the movement stick.
  if (tutorialIndex == 0) {
    if (PlayerUIManager* controls = uiMan.get()) controls->ShowJoyStickButton();
    else LogError(this, "has no player controls to show the movement stick on");
  } else if (tutorialIndex == 1) {
    if (ArrowIndicator* arrow = ArrowIndicator::Instance()) arrow->ShowArrow();
    else LogError(this, "finds no guiding arrow in the scene");
  }
  if (tutorialIndex == count - 1) return;  // the last panel: the walk-through is over
  // Moved on before the wait begins, since ShowCurrentPanel uses this index. With the default
  // delay of 1 second the next panel comes after 0.5.
  ++tutorialIndex;
  StartCoroutine(ShowCurrentPanelAfter(delayInTutorial * kNextPanelShare));
}

// ---- the action panels ----

void TutorialMenuManager::ShowCrouchTutorial() { ShowActionPanel(TutorialTriggerType::Crouch); }

// Shown directly because ShowActionPanel has no case for jumping.
void TutorialMenuManager::ShowJumpTutorial() { ShowPanel(jumpTutorial, "jump panel"); }

void TutorialMenuManager::ShowLockOnTutorial() { ShowActionPanel(TutorialTriggerType::LockOnEnemy); }

bool TutorialMenuManager::ShowActionPanel(TutorialTriggerType type) {
  switch (type) {
    case TutorialTriggerType::Crouch:
      return ShowPanel(crouchTutorial, "crouch panel");
    case TutorialTriggerType::LockOnEnemy:
      return ShowPanel(lockOnTutorial, "lock-on panel");
  }
  // Reached only by a value outside the two cases; nothing is shown.
  return false;
}

// The panel goes and the input is unlocked before the movement component is looked up, so a player
// without one is still set free. The jump and lock-on buttons keep the same order.
void TutorialMenuManager::OnClick_PressCrouchButton() {
  HidePanel(crouchTutorial);
  LetPlayerGo();
  if (CharacterMotor* motor = PlayerPart<CharacterMotor>("movement")) motor->Crouch();
}

void TutorialMenuManager::OnClick_PressJumpButton() {
  HidePanel(jumpTutorial);
  LetPlayerGo();
  if (CharacterMotor* motor = PlayerPart<CharacterMotor>("movement")) motor->JumpWithoutStamina();
}

void TutorialMenuManager::OnClick_PressLockOnButton() {
  HidePanel(lockOnTutorial);
  LetPlayerGo();
  // The type needs its namespace here, because inside this class plain LockOn means the bool
  // member.
  if (torvu::LockOn* lockOn = PlayerPart<torvu::LockOn>("lock-on")) lockOn->LockOnTarget();
}

// Each press does what the flag says and then flips it. It starts false, so the first press
// releases, the second locks on and the third releases again. Without a lock-on component the flag
// stays as it was.
void TutorialMenuManager::OnClick_PressLockOnGameplay() {
  torvu::LockOn* lockOn = PlayerPart<torvu::LockOn>("lock-on");
  if (!lockOn) return;
  if (LockOn) lockOn->LockOnTarget();
  else lockOn->Release();
  LockOn = !LockOn;
}

// ---- helpers ----

bool TutorialMenuManager::ShowPanel(const Ref<GameObject>& panel, const char* what) {
  GameObject* shown = panel.get();
  if (!shown) {
    LogError(this, std::string("has no ") + what + " to show");
    return false;
  }
  shown->SetActive(true);
  return true;
}

// A panel that is not set is passed over silently, unlike in ShowPanel, which logs it and returns
// false.
void TutorialMenuManager::HidePanel(const Ref<GameObject>& panel) {
  if (GameObject* hidden = panel.get()) hidden->SetActive(false);
}

// Defined in this source file, so only code here can instantiate it for a new component type;
// callers elsewhere would need the definition moved to the header.
template <class T>
T* TutorialMenuManager::PlayerPart(const char* what) {
  const PlayerSpawnerMenuManager* spawner = PlayerSpawnerMenuManager::Instance();
  GameObject* player = spawner ? spawner->currentPlayer.get() : nullptr;
  if (!player) {
    LogError(this, "finds no spawned player");
    return nullptr;
  }
  T* part = player->GetComponent<T>();
  if (!part) LogError(this, std::string("finds no ") + what + " on the player");
  return part;
}

void TutorialMenuManager::LetPlayerGo() {
  if (CharacterInput* input = PlayerPart<CharacterInput>("input")) input->UnlockInput();
}

void TutorialMenuManager::VisitFields(FieldVisitor& v) {
  v.Field("uiMan", uiMan);
  v.Field("tutorialObjects", tutorialObjects);
  v.Field("delayInTutorial", delayInTutorial);
  v.Field("crouchTutorial", crouchTutorial);
  v.Field("jumpTutorial", jumpTutorial);
  v.Field("lockOnTutorial", lockOnTutorial);
  v.Field("LockOn", LockOn);
  v.Field("tutorialIndex", tutorialIndex);
}

// The names are plain strings, apart from the methods they stand for: renaming a method does not
// rename its operation.
TORVU_COMPONENT(TutorialMenuManager) {
  using T = TutorialMenuManager;
  type.Op("OnClick_PlayedTutorial", &T::OnClick_PlayedTutorial)
      .Op("ShowCrouchTutorial", &T::ShowCrouchTutorial)
      .Op("ShowJumpTutorial", &T::ShowJumpTutorial)
      .Op("ShowLockOnTutorial", &T::ShowLockOnTutorial)
      .Op("OnClick_PressCrouchButton", &T::OnClick_PressCrouchButton)
      .Op("OnClick_PressJumpButton", &T::OnClick_PressJumpButton)
      .Op("OnClick_PressLockOnButton", &T::OnClick_PressLockOnButton)
      .Op("OnClick_PressLockOnGameplay", &T::OnClick_PressLockOnGameplay);
}

}  // namespace torvu
