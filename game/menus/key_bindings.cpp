/*
 * Ties a fixed table of named actions to keys, with the live mapping held by Input and the
 * player's changes kept in the preferences. ApplyStored carries the stored names into Input,
 * Rebind changes both places, and ResetAll clears the stored names and returns to Input's
 * defaults. Current reads from Input, so ApplyStored has to run before labels and swaps can follow
 * the saved choices.
 */
#include "game/menus/key_bindings.h"

#include <array>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/preference_keys.h"
#include "game/core/player_prefs_manager.h"

namespace torvu {

namespace {

// A row with an axis is one direction of it, given by the sign; a row without one is the Input
// button of the same name. The action name also makes the preference key, so renaming it loses the
// player's stored choice.
constexpr std::array<KeyBinding, 12> kBindings{{
    {"Forward", "Vertical", 1},
    {"Back", "Vertical", -1},
    {"Left", "Horizontal", -1},
    {"Right", "Horizontal", 1},
    {"Run", {}, 0},
    {"Jump", {}, 0},
    {"Crouch", {}, 0},
    {"Use", {}, 0},
    {"LockOn", {}, 0},
    {"Zoom", {}, 0},
    {"NextWeapon", {}, 0},
    {"PreviousWeapon", {}, 0},
}};

bool IsAxis(const KeyBinding& binding) { return !binding.axis.empty(); }

}  // namespace

TORVU_PREFERENCE_KEYS(keys) {
  for (const KeyBinding& binding : kBindings)
    keys.Add(PlayerPrefsManager::KeyBindingKey(binding.action), PreferenceKind::String);
}

std::span<const KeyBinding> KeyBindings::All() { return kBindings; }

const KeyBinding* KeyBindings::Find(std::string_view action) {
  for (const KeyBinding& binding : kBindings)
    if (binding.action == action) return &binding;
  return nullptr;
}

KeyCode KeyBindings::Current(const KeyBinding& binding) {
  return IsAxis(binding) ? Input::AxisKey(binding.axis, binding.direction) : Input::ButtonKey(binding.action);
}

KeyCode KeyBindings::Default(const KeyBinding& binding) {
  return IsAxis(binding) ? Input::DefaultAxisKey(binding.axis, binding.direction)
                         : Input::DefaultButtonKey(binding.action);
}

std::string KeyBindings::Label(KeyCode key) { return key == KeyCode::None ? "-" : Input::KeyLabel(key); }

// Asked for new and stored keys alike: a key added here is also refused when an earlier choice of
// it is loaded, and that action falls back to its default.
bool KeyBindings::IsReserved(KeyCode key) {
  if (!IsKeyboardKey(key)) return true;
  if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9) return true;
  if (key >= KeyCode::F1 && key <= KeyCode::F12) return true;
  switch (key) {
    case KeyCode::Escape:
    case KeyCode::Backspace:
    case KeyCode::Return:
    case KeyCode::G:
    case KeyCode::Q:
      return true;
    default:
      return false;
  }
}

void KeyBindings::Apply(const KeyBinding& binding, KeyCode key) {
  if (IsAxis(binding)) Input::SetAxisKey(binding.axis, binding.direction, key);
  else Input::SetButtonKey(binding.action, key);
}

void KeyBindings::ApplyStored() {
  for (const KeyBinding& binding : kBindings) {
    const std::string stored = PlayerPrefsManager::GetKeyBinding(binding.action);
    KeyCode key = Default(binding);
    // The name of None means deliberately unbound, while an empty string means no choice and keeps
    // the default, so the two must stay distinct.
    if (stored == KeyCodeName(KeyCode::None)) {
      key = KeyCode::None;  // its key went to another action
    } else if (!stored.empty()) {
      auto named = KeyCodeFromName(stored);
      if (named && !IsReserved(*named)) key = *named;
      else Log::Error("key bindings: '" + stored + "' stored for " + std::string(binding.action) +
                      " is no key that can be bound; it keeps " + std::string(KeyCodeName(key)));
    }
    Apply(binding, key);
  }
}

// The reason is written only when false is returned, and the pointer must not be null.
bool KeyBindings::Rebind(std::string_view action, KeyCode key, std::string* why) {
  const KeyBinding* binding = Find(action);
  if (!binding) {
    *why = "there is no action '" + std::string(action) + "' to bind";
    return false;
  }
  if (IsReserved(key)) {
    *why = Label(key) + " is kept for the game";
    return false;
  }
  const KeyCode old = Current(*binding);
  // Nothing is stored here, so an action still on its default goes on following the default.
  if (old == key) return true;
  // The other holder of the key takes this action's old one. With Jump on Space and Run on
  // LeftShift, binding Jump to LeftShift moves Run to Space. The old key is read before anything
  // is applied, or there would be nothing left to hand over.
  for (const KeyBinding& other : kBindings) {
    if (&other == binding || Current(other) != key) continue;
    Apply(other, old);
    PlayerPrefsManager::SetKeyBinding(other.action, KeyCodeName(old));
  }
  Apply(*binding, key);
  PlayerPrefsManager::SetKeyBinding(binding->action, KeyCodeName(key));
  return true;
}

void KeyBindings::ResetAll() {
  for (const KeyBinding& binding : kBindings) {
    PlayerPrefsManager::ClearKeyBinding(binding.action);
    Apply(binding, Default(binding));
  }
}

}  // namespace torvu
