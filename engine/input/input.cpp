/*
 * Forwards the static calls of Input to the InputSystem of the current engine, so callers need no
 * pointer to it. What it adds is translation: key names become key codes, mouse button numbers
 * become keys, and stick numbers are checked before they reach the system. Readers see the key
 * states and axis movements rolled at the frame's start, so a key or delta fed now shows only
 * after the next one. Held axes, sticks and the mouse position change at once.
 */
#include "engine/input/input.h"

#include <optional>
#include <set>
#include <string>
#include <utility>

#include "engine/input/input_system.h"
#include "engine/core/log.h"

namespace torvu {

namespace {
// Looked up on each call rather than kept, so the calls follow whichever engine Engine::Get()
// returns.
InputSystem& System() { return InputSystem::Get(); }

// An unknown name becomes KeyCode::None, which SetKey and TapKey refuse to feed, so the read that
// follows gives false.
KeyCode Named(std::string_view name) {
  if (auto key = KeyCodeFromName(name)) return *key;
  // Once per name: a misspelt key read every frame must not flood the log.
  static std::set<std::string, std::less<>> reported;
  // The second member of insert's result is true only when the name was new to the set, which
  // lasts as long as the process.
  if (reported.insert(std::string(name)).second) Log::Error("input: unknown key '" + std::string(name) + "'");
  return KeyCode::None;
}

// A number outside 0 to 2 becomes None: reading it gives false and feeding it does nothing.
KeyCode MouseKey(int button) {
  switch (button) {
    case 0: return KeyCode::Mouse0;
    case 1: return KeyCode::Mouse1;
    case 2: return KeyCode::Mouse2;
    default: return KeyCode::None;
  }
}
}  // namespace

float Input::GetAxis(std::string_view name) { return System().Axis(name); }
float Input::GetAxisRaw(std::string_view name) { return System().AxisRaw(name); }

bool Input::GetKey(KeyCode key) { return System().IsHeld(key); }
bool Input::GetKeyDown(KeyCode key) { return System().WentDown(key); }
bool Input::GetKeyUp(KeyCode key) { return System().WentUp(key); }
bool Input::GetKey(std::string_view name) { return GetKey(Named(name)); }
bool Input::GetKeyDown(std::string_view name) { return GetKeyDown(Named(name)); }
bool Input::GetKeyUp(std::string_view name) { return GetKeyUp(Named(name)); }

bool Input::GetMouseButton(int button) { return GetKey(MouseKey(button)); }
bool Input::GetMouseButtonDown(int button) { return GetKeyDown(MouseKey(button)); }
bool Input::GetMouseButtonUp(int button) { return GetKeyUp(MouseKey(button)); }
Vector2 Input::mousePosition() { return System().mousePosition(); }
bool Input::GetButton(std::string_view name) { return System().ButtonHeld(name); }
bool Input::GetButtonDown(std::string_view name) { return System().ButtonWentDown(name); }
bool Input::GetButtonUp(std::string_view name) { return System().ButtonWentUp(name); }
// For a name already mapped this replaces both keyboard keys, so leaving out `alternative` empties
// the second slot; its gamepad keys stay.
void Input::MapButton(std::string_view name, KeyCode key, KeyCode alternative) {
  System().MapButton(name, {key, alternative});
}

void Input::SetKey(KeyCode key, bool down) { System().SetKey(key, down); }
// Looks the name up directly instead of through Named: the caller learns of an unknown name from
// the result, and nothing is logged.
bool Input::SetKey(std::string_view name, bool down) {
  auto key = KeyCodeFromName(name);
  if (key) System().SetKey(*key, down);
  return key.has_value();
}
void Input::TapKey(KeyCode key) { System().TapKey(key); }
bool Input::SetButton(std::string_view name, bool down) { return System().SetButton(name, down); }
void Input::SetMouseButton(int button, bool down) { System().SetKey(MouseKey(button), down); }
void Input::SetMousePosition(Vector2 position) { System().SetMousePosition(position); }

void Input::SetAxis(std::string_view name, float value) { System().SetAxis(name, value); }
void Input::AddAxisDelta(std::string_view name, float delta) { System().AddAxisDelta(name, delta); }

// At the default sensitivity of 0.1, a drag of 30 pixels to the right adds 3 units to "Mouse X".
// Drags fed before the same frame add up.
void Input::FeedDrag(Vector2 pixels) {
  InputSystem& system = System();
  system.AddAxisDelta("Mouse X", pixels.x * system.dragSensitivity());
  system.AddAxisDelta("Mouse Y", pixels.y * system.dragSensitivity());
}

void Input::SetCursorLocked(bool locked) { System().SetCursorLocked(locked); }
bool Input::cursorLocked() { return System().cursorLocked(); }
KeyCode Input::ButtonKey(std::string_view name) { return System().ButtonKey(name); }
bool Input::SetButtonKey(std::string_view name, KeyCode key) { return System().SetButtonKey(name, key); }
KeyCode Input::AxisKey(std::string_view axis, int direction) { return System().AxisKey(axis, direction); }
bool Input::SetAxisKey(std::string_view axis, int direction, KeyCode key) {
  return System().SetAxisKey(axis, direction, key);
}
// The defaults come from fixed tables, so these need no engine and do not change with rebinding.
KeyCode Input::DefaultButtonKey(std::string_view name) { return InputSystem::DefaultButtonKey(name); }
KeyCode Input::DefaultAxisKey(std::string_view axis, int direction) {
  return InputSystem::DefaultAxisKey(axis, direction);
}
KeyCode Input::FirstKeyDown() { return System().FirstKeyDown(); }
std::string Input::KeyLabel(KeyCode key) { return System().KeyLabel(key); }

namespace {
// The number must be checked before it becomes a Stick, because the system uses that as an index
// into its array of two without checking.
std::optional<InputSystem::Stick> StickOf(int stick) {
  if (stick == InputSystem::kMoveStick) return InputSystem::kMoveStick;
  if (stick == InputSystem::kLookStick) return InputSystem::kLookStick;
  return std::nullopt;
}
}  // namespace

void Input::SetStick(int stick, Vector2 value) {
  if (auto which = StickOf(stick)) System().SetStick(*which, value);
}
// Gives the reading with the dead zone already taken off, or zero for an unknown stick.
Vector2 Input::stick(int stick) {
  auto which = StickOf(stick);
  return which ? System().stick(*which) : Vector2{};
}
void Input::SetKeyLabeler(std::function<std::string(KeyCode)> labeler) { System().SetKeyLabeler(std::move(labeler)); }
void Input::ReleaseDevices() { System().ReleaseDevices(); }

// The amount is already in axis units, so the drag sensitivity is not applied.
void Input::FeedScroll(float amount) { System().AddAxisDelta("Mouse ScrollWheel", amount); }
float Input::dragSensitivity() { return System().dragSensitivity(); }
void Input::SetDragSensitivity(float axisUnitsPerPixel) { System().SetDragSensitivity(axisUnitsPerPixel); }
// Clears more than the axes: keys, on-screen holds and sticks too. Key bindings, mouse position,
// cursor lock and drag sensitivity stay.
void Input::ResetInputAxes() { System().Reset(); }

}  // namespace torvu
