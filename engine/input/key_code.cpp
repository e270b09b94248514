/*
 * Translates between key codes and the text that names them, and sorts codes into mouse, gamepad
 * and keyboard. One constant table serves both directions: a search by text folds both sides to a
 * common spelling and scans the rows, then a short list of aliases, while a search by code hands
 * back the row's short name. The group tests don't use the table; they compare positions in the
 * KeyCode enumeration, so they depend on the order in which it is written.
 */
#include "engine/input/key_code.h"

#include <array>
#include <cctype>
#include <string>

namespace torvu {

namespace {

// Both spellings are folded when they are compared, so rows can keep their readable spaces and
// capitals.
struct KeyNames {
  KeyCode key;
  std::string_view name;        // short name, as Input::GetKey("left shift") reads
  std::string_view enumerator;  // as the enumerator is written
};

// One row for each code between None and Count. Count is 101, None included, so there are 100
// rows. A row too many does not compile, but a missing one leaves a blank row at the end whose key
// is None, and KeyCodeName(None) would then return an empty name instead of "none".
constexpr std::array<KeyNames, kKeyCodeCount - 1> kNames{{
    {KeyCode::Backspace, "backspace", "Backspace"},
    {KeyCode::Tab, "tab", "Tab"},
    {KeyCode::Return, "return", "Return"},
    {KeyCode::Escape, "escape", "Escape"},
    {KeyCode::Space, "space", "Space"},
    {KeyCode::Alpha0, "0", "Alpha0"}, {KeyCode::Alpha1, "1", "Alpha1"}, {KeyCode::Alpha2, "2", "Alpha2"},
    {KeyCode::Alpha3, "3", "Alpha3"}, {KeyCode::Alpha4, "4", "Alpha4"}, {KeyCode::Alpha5, "5", "Alpha5"},
    {KeyCode::Alpha6, "6", "Alpha6"}, {KeyCode::Alpha7, "7", "Alpha7"}, {KeyCode::Alpha8, "8", "Alpha8"},
    {KeyCode::Alpha9, "9", "Alpha9"},
    {KeyCode::A, "a", "A"}, {KeyCode::B, "b", "B"}, {KeyCode::C, "c", "C"}, {KeyCode::D, "d", "D"},
    {KeyCode::E, "e", "E"}, {KeyCode::F, "f", "F"}, {KeyCode::G, "g", "G"}, {KeyCode::H, "h", "H"},
    {KeyCode::I, "i", "I"}, {KeyCode::J, "j", "J"}, {KeyCode::K, "k", "K"}, {KeyCode::L, "l", "L"},
    {KeyCode::M, "m", "M"}, {KeyCode::N, "n", "N"}, {KeyCode::O, "o", "O"}, {KeyCode::P, "p", "P"},
    {KeyCode::Q, "q", "Q"}, {KeyCode::R, "r", "R"}, {KeyCode::S, "s", "S"}, {KeyCode::T, "t", "T"},
    {KeyCode::U, "u", "U"}, {KeyCode::V, "v", "V"}, {KeyCode::W, "w", "W"}, {KeyCode::X, "x", "X"},
    {KeyCode::Y, "y", "Y"}, {KeyCode::Z, "z", "Z"},
    {KeyCode::UpArrow, "up", "UpArrow"},
    {KeyCode::DownArrow, "down", "DownArrow"},
    {KeyCode::RightArrow, "right", "RightArrow"},
    {KeyCode::LeftArrow, "left", "LeftArrow"},
    {KeyCode::LeftShift, "left shift", "LeftShift"},
    {KeyCode::RightShift, "right shift", "RightShift"},
    {KeyCode::LeftControl, "left ctrl", "LeftControl"},
    {KeyCode::RightControl, "right ctrl", "RightControl"},
    {KeyCode::LeftAlt, "left alt", "LeftAlt"},
    {KeyCode::RightAlt, "right alt", "RightAlt"},
    {KeyCode::F1, "f1", "F1"}, {KeyCode::F2, "f2", "F2"}, {KeyCode::F3, "f3", "F3"}, {KeyCode::F4, "f4", "F4"},
    {KeyCode::F5, "f5", "F5"}, {KeyCode::F6, "f6", "F6"}, {KeyCode::F7, "f7", "F7"}, {KeyCode::F8, "f8", "F8"},
    {KeyCode::F9, "f9", "F9"}, {KeyCode::F10, "f10", "F10"}, {KeyCode::F11, "f11", "F11"},
    {KeyCode::F12, "f12", "F12"},
    {KeyCode::Minus, "minus", "Minus"}, {KeyCode::Equals, "equals", "Equals"},
    {KeyCode::LeftBracket, "left bracket", "LeftBracket"}, {KeyCode::RightBracket, "right bracket", "RightBracket"},
    {KeyCode::Backslash, "backslash", "Backslash"}, {KeyCode::Semicolon, "semicolon", "Semicolon"},
    {KeyCode::Quote, "quote", "Quote"}, {KeyCode::BackQuote, "back quote", "BackQuote"},
    {KeyCode::Comma, "comma", "Comma"}, {KeyCode::Period, "period", "Period"}, {KeyCode::Slash, "slash", "Slash"},
    {KeyCode::CapsLock, "caps lock", "CapsLock"}, {KeyCode::Insert, "insert", "Insert"},
    {KeyCode::Delete, "delete", "Delete"}, {KeyCode::Home, "home", "Home"}, {KeyCode::End, "end", "End"},
    {KeyCode::PageUp, "page up", "PageUp"}, {KeyCode::PageDown, "page down", "PageDown"},
    {KeyCode::Mouse0, "mouse 0", "Mouse0"},
    {KeyCode::Mouse1, "mouse 1", "Mouse1"},
    {KeyCode::Mouse2, "mouse 2", "Mouse2"},
    {KeyCode::PadA, "pad a", "PadA"}, {KeyCode::PadB, "pad b", "PadB"}, {KeyCode::PadX, "pad x", "PadX"},
    {KeyCode::PadY, "pad y", "PadY"}, {KeyCode::PadBack, "pad back", "PadBack"},
    {KeyCode::PadStart, "pad start", "PadStart"}, {KeyCode::PadLeftStick, "pad left stick", "PadLeftStick"},
    {KeyCode::PadRightStick, "pad right stick", "PadRightStick"},
    {KeyCode::PadLeftShoulder, "pad left shoulder", "PadLeftShoulder"},
    {KeyCode::PadRightShoulder, "pad right shoulder", "PadRightShoulder"},
    {KeyCode::PadUp, "pad up", "PadUp"}, {KeyCode::PadDown, "pad down", "PadDown"},
    {KeyCode::PadLeft, "pad left", "PadLeft"}, {KeyCode::PadRight, "pad right", "PadRight"},
    {KeyCode::PadLeftTrigger, "pad left trigger", "PadLeftTrigger"},
    {KeyCode::PadRightTrigger, "pad right trigger", "PadRightTrigger"},
}};

struct Alias {
  std::string_view name;
  KeyCode key;
};
// These are compared as written, not folded, so an alias must already be in lower case without
// spaces or underscores: "Enter" typed by a user folds to "enter" and matches, but an alias
// spelled "Enter" here would never be found.
constexpr std::array<Alias, 2> kAliases{{{"enter", KeyCode::Return}, {"esc", KeyCode::Escape}}};

// Lower case without spaces or underscores, so "Left Shift", "left_shift" and "LeftShift" meet.
std::string Folded(std::string_view name) {
  std::string folded;
  // The cast to unsigned char is needed because tolower is undefined for negative values, which a
  // plain char may hold outside ASCII. Other punctuation stays, so "left-shift" does not match.
  for (char c : name)
    if (c != ' ' && c != '_') folded.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  return folded;
}

}  // namespace

// The first match wins, and table rows come before aliases. "Left_Ctrl" folds to "leftctrl" and
// meets the short name, "LeftControl" folds to "leftcontrol" and meets the enumerator. "none" has
// no row, so it gives nullopt and does not round-trip from KeyCodeName. Each call folds the rows
// afresh as it scans.
std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
  const std::string wanted = Folded(name);
  // Text made only of spaces and underscores also ends up here.
  if (wanted.empty()) return std::nullopt;
  for (const auto& entry : kNames)
    if (Folded(entry.name) == wanted || Folded(entry.enumerator) == wanted) return entry.key;
  for (const auto& alias : kAliases)
    if (alias.name == wanted) return alias.key;
  return std::nullopt;
}

// The view points at a string literal, so it stays valid for the whole run. None, Count and values
// outside the enumeration give "none".
std::string_view KeyCodeName(KeyCode key) {
  for (const auto& entry : kNames)
    if (entry.key == key) return entry.name;
  return "none";
}

// Holds only while the mouse buttons stay adjacent, with Mouse0 first and Mouse2 last.
bool IsMouseKey(KeyCode key) { return key >= KeyCode::Mouse0 && key <= KeyCode::Mouse2; }

// The same kind of range: a pad button added after PadRightTrigger would be missed until the upper
// bound moves.
bool IsGamepadKey(KeyCode key) { return key >= KeyCode::PadA && key <= KeyCode::PadRightTrigger; }

// Decided by exclusion, so a new code outside the mouse and gamepad ranges counts as a keyboard
// key without any change here.
bool IsKeyboardKey(KeyCode key) {
  return key != KeyCode::None && key != KeyCode::Count && !IsMouseKey(key) && !IsGamepadKey(key);
}

}  // namespace torvu
