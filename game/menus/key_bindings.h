#pragma once
// The keys a player may bind anew: the four ways of walking and the actions
// (run, jump, crouch, use, lock-on, zoom, the next and the previous weapon).
// Each is one key of the keyboard, a place on it rather than a letter, kept
// in the preference store by the key's name; the arrows, the mouse buttons and
// a gamepad keep their own bindings. A key one action takes from another is
// swapped: the other gets the first one's old key, so no key does two things.
#include <span>
#include <string>
#include <string_view>

#include "engine/input/key_code.h"

namespace torvu {

struct KeyBinding {
  std::string_view action;  // the stored name, and the input button's name for an action
  std::string_view axis;    // a keyboard axis for the walking keys, empty for a button
  int direction = 0;        // the axis's side: -1 or +1
};

class KeyBindings {
 public:
  static std::span<const KeyBinding> All();
  static const KeyBinding* Find(std::string_view action);

  static KeyCode Current(const KeyBinding& binding);
  static KeyCode Default(const KeyBinding& binding);
  // The key as the player's keyboard shows it, "-" for none.
  static std::string Label(KeyCode key);

  // Keys the game keeps for itself: escape (back and pause), the function
  // keys, the number keys (the weapons), backspace and return (typing and the
  // menus), G (the large screenshot) and Q (defend the base).
  static bool IsReserved(KeyCode key);

  // Gives the input the stored keys; a stored name that is no key, or a key
  // that cannot be bound, is logged and the action keeps its first key.
  static void ApplyStored();
  // Binds and stores; false with the reason, and nothing changed, for a key
  // that cannot be bound or an unknown action.
  static bool Rebind(std::string_view action, KeyCode key, std::string* why);
  // Every action back to its first key, and the stored choices forgotten.
  static void ResetAll();

 private:
  static void Apply(const KeyBinding& binding, KeyCode key);
};

}  // namespace torvu
