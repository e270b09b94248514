#pragma once
// Keyboard keys and mouse buttons, and the names scripts and scenes use for them.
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
  Mouse0, Mouse1, Mouse2,
  Count
};

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

// "space", "left shift", "a", "0", "mouse 0", or the enumerator's name
// ("LeftShift", "Alpha0", "UpArrow"); case, spaces and underscores do not matter.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
// The short lower-case name ("left shift").
std::string_view KeyCodeName(KeyCode key);

}  // namespace torvu
