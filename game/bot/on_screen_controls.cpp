/*
 * Sorts what the interface draws into the controls the bot can use. ReadOnScreenControls goes
 * through the items UiLayout builds, drops those UiEvents gives a reason for not reaching, and
 * passes the rest by component to ReadTouchButton, for held input buttons, or ReadButton, for
 * buttons that call operations. The result screen and the `playing` flag come from the world's
 * objects instead, so they do not depend on what can be pressed.
 */
#include "game/bot/on_screen_controls.h"

#include <charconv>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/click_operations.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_events.h"
#include "engine/ui/ui_layout.h"
#include "game/mission/level_objective_menu_manager.h"
#include "game/mission/player_ui_manager.h"
#include "game/mission/touch_button.h"
#include "game/mission/touch_joystick.h"
#include "game/mission_end/game_over_menu_manager.h"

namespace torvu {

namespace {

// The buttons a player presses to get on with the mission, by what they call.
constexpr std::string_view kGoOnOperations[] = {
    "LevelObjectiveMenuManager.OnClick_PlayButton",   // the objective screen's play
    "TutorialMenuManager.OnClick_PlayedTutorial",     // an instruction panel's OK
    "TutorialMenuManager.OnClick_PressCrouchButton",  // the action panels that hold the player
    "TutorialMenuManager.OnClick_PressJumpButton",
    "TutorialMenuManager.OnClick_PressLockOnButton",
    "GameplayInstruction.HideDialouge",               // a wave's announcement
    "HudMenuManager.OnClick_CloseInfoMenu",
};
// What follows the prefix is the weapon's name: "PlayerUIManager.EquipWeapon_Sword" gives "Sword".
constexpr std::string_view kEquipPrefix = "PlayerUIManager.EquipWeapon_";
constexpr std::string_view kUseHealthKit = "PlayerUIManager.OnClick_UseHealthKit";

bool IsGoOn(std::string_view operation) {
  for (std::string_view goOn : kGoOnOperations)
    if (operation == goOn) return true;
  return false;
}

// Whether a label under `object` shows a whole number above zero.
bool ShowsCountAboveZero(const GameObject& object) {
  for (const Text* label : object.GetComponentsInChildren<Text>()) {
    int count = 0;
    const std::string& text = label->text;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), count);
    // The whole label has to be the number: "3" counts, while "0", "3/5", "x3" and a number too
    // large for an int do not.
    if (failure == std::errc() && end == text.data() + text.size() && count > 0) return true;
  }
  return false;
}

// An input name not listed here leaves `slot` null and the button is ignored.
void ReadTouchButton(const TouchButton& touch, GameObject* object, OnScreenControls& controls) {
  GameObject** slot = nullptr;
  if (touch.button == "Fire1") slot = &controls.attack;
  else if (touch.button == "Fire2") slot = &controls.heavy;
  else if (touch.button == "Jump") slot = &controls.jump;
  else if (touch.button == "LockOn") slot = &controls.lockOn;
  else if (touch.button == "Use") slot = &controls.use;
  else if (touch.button == "Crouch") slot = &controls.crouch;
  // The first button in the layout's order keeps the slot; later ones for the same input change
  // nothing.
  if (slot && !*slot) *slot = object;
}

// One button can call several operations, and each is looked at on its own. Weapon buttons are
// listed even while locked, with their state noted, whereas a go-on button is listed only when it
// can be pressed.
void ReadButton(const Button& button, GameObject* object, OnScreenControls& controls) {
  for (const std::string& operation : ClickOperationsOf(*object)) {
    if (operation.starts_with(kEquipPrefix)) {
      controls.weapons.push_back({operation.substr(kEquipPrefix.size()), object, button.IsInteractable()});
    } else if (operation == kUseHealthKit) {
      controls.healthKit = object;
      controls.kitsLeft = ShowsCountAboveZero(*object);
    } else if (IsGoOn(operation) && button.IsInteractable()) {
      controls.goOn.push_back(object);
    }
  }
}

// The title of the result screen's panel that is up: the first label shown in it.
std::string ShownTitle(const GameObject& screen) {
  // Only direct children count as panels. One that is up but has no label is passed over for the
  // next, and the title stays empty if none has any.
  for (const Transform* panel : screen.transform().children()) {
    if (!panel->gameObject()->activeInHierarchy()) continue;
    if (const Text* title = panel->gameObject()->GetComponentInChildren<Text>()) return title->text;
  }
  return {};
}

// Takes the first result screen found and returns; with none, the fields keep their defaults.
void ReadResultScreen(Engine& engine, OnScreenControls& controls) {
  for (GameOverMenuManager* result : engine.world().FindObjectsOfType<GameOverMenuManager>()) {
    controls.resultScreen = result->gameObject();
    controls.resultTitle = ShownTitle(*result->gameObject());
    controls.failed = result->failedMenu && result->failedMenu->activeInHierarchy();
    return;
  }
}

}  // namespace

// Names must match exactly. The pointer leads into `weapons` and lasts only as long as that vector
// stays unchanged; null means no such button could be reached.
const WeaponButton* OnScreenControls::Weapon(const std::string& name) const {
  for (const WeaponButton& button : weapons)
    if (button.weapon == name) return &button;
  return nullptr;
}

OnScreenControls ReadOnScreenControls(Engine& engine) {
  OnScreenControls controls;
  ReadResultScreen(engine, controls);
  World& world = engine.world();
  // Both halves are needed: the mission's controls may already exist while the objective screen is
  // still there, and that does not count as playing.
  controls.playing = world.FindObjectOfType<PlayerUIManager>() && !world.FindObjectOfType<LevelObjectiveMenuManager>();
  UiEvents& ui = engine.Use<UiEvents>();
  for (const UiDrawItem& item : engine.Use<UiLayout>().Build()) {
    GameObject* object = item.object.get();
    if (!object) continue;
    const auto* stick = object->GetComponent<TouchJoystick>();
    const auto* touch = object->GetComponent<TouchButton>();
    const auto* button = object->GetComponent<Button>();
    // Plain drawings such as labels and images leave here, before the question of reachability is
    // put to UiEvents.
    if (!stick && !touch && !button) continue;
    // The answer is a reason in words, so an empty one means a finger can get to the object.
    if (!ui.WhyUnreachable(object).empty()) continue;
    // The first working stick is kept, and its reach is taken along with it so that the two belong
    // together.
    if (stick && stick->isActiveAndEnabled() && !controls.stick) {
      controls.stick = object;
      controls.stickReach = stick->radius;
    }
    // These are separate tests rather than a choice, since one object may carry both components
    // and then fills both kinds of entry.
    if (touch && touch->isActiveAndEnabled()) ReadTouchButton(*touch, object, controls);
    if (button && button->isActiveAndEnabled()) ReadButton(*button, object, controls);
  }
  return controls;
}

}  // namespace torvu
