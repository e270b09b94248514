#pragma once
// Keyboard keys, mouse buttons and gamepad buttons, and the names scripts and
// scenes use for them. A keyboard key is a place on the keyboard, named after
// what that place shows on a US layout: W is the key above S whatever its
// label, so the movement keys lie under the same fingers on every layout.
#include <optional>
#include <string_view>

namespace torvu {

enum class KeyCode {
  None,
  Backspace, Tab, Return, Escape, Space,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  UpArrow, DownArrow, RightArrow, LeftArrow,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Minus, Equals, LeftBracket, RightBracket, Backslash, Semicolon, Quote, BackQuote, Comma, Period, Slash,
  CapsLock, Insert, Delete, Home, End, PageUp, PageDown,
  Mouse0, Mouse1, Mouse2,
  // A gamepad's buttons, placed as on the common layout (A below, Y above);
  // the triggers count as buttons once pulled half-way.
  PadA, PadB, PadX, PadY, PadBack, PadStart, PadLeftStick, PadRightStick, PadLeftShoulder, PadRightShoulder,
  PadUp, PadDown, PadLeft, PadRight, PadLeftTrigger, PadRightTrigger,
  Count
};

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

// "space", "left shift", "a", "0", "mouse 0", or the enumerator's name
// ("LeftShift", "Alpha0", "UpArrow"); case, spaces and underscores do not matter.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
// The short lower-case name ("left shift").
std::string_view KeyCodeName(KeyCode key);
bool IsMouseKey(KeyCode key);
bool IsGamepadKey(KeyCode key);
// A key of the keyboard (not the mouse, not a gamepad, not None).
bool IsKeyboardKey(KeyCode key);

}  // namespace torvu
