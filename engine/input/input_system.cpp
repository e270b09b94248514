/*
 * Turns what the host feeds between frames into what the game reads during one. OnFrameStart rolls
 * each key's fed state into a pair of now and before, and going down or up is the difference
 * between the two. Axis deltas wait in a pending map and then last one frame, while held axes and
 * sticks keep their value until set again or cleared. An axis reading is the sum of its keys, held
 * value, frame delta and move stick; a named button combines its keyboard keys, gamepad keys and
 * on-screen control.
 */
#include "engine/input/input_system.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace torvu {

namespace {
// How fast a keyboard axis moves towards its keys' value, and back to rest, in units a second.
constexpr float kKeyAxisSensitivity = 3.0f;
// At 3 units a second, going from full to rest takes a third of a second, about 20 frames of 1/60
// s.
constexpr float kKeyAxisGravity = 3.0f;

// Lands exactly on the target once a step would reach it, so the value neither overshoots nor
// trembles: from 0.98 towards 1 with a step of 0.05 it gives 1, not 1.03.
float MoveTowards(float value, float target, float step) {
  if (std::fabs(target - value) <= step) return target;
  return value + (target > value ? step : -step);
}

// A name without an entry reads as 0. The map's std::less<> lets find take the string_view without
// building a string.
float Lookup(const std::map<std::string, float, std::less<>>& values, std::string_view name) {
  auto it = values.find(name);
  return it == values.end() ? 0.0f : it->second;
}

// The dead zone taken off a stick's reading, the rest stretched back to the full
// range, and the whole kept within the unit circle.
Vector2 WithoutDeadZone(Vector2 raw) {
  // An infinite or NaN reading counts as rest; otherwise it would spread into the sums of the
  // axes.
  if (!std::isfinite(raw.x) || !std::isfinite(raw.y)) return {};
  const float length = std::sqrt(raw.x * raw.x + raw.y * raw.y);
  // Also keeps a length of 0 away from the division below.
  if (length <= InputSystem::kStickDeadZone) return {};
  // A reading of (0.6, 0) gives (0.6 - 0.2) / 0.8 = 0.5, so (0.5, 0). A corner reading of (1, 1)
  // has length 1.41 and is cut to 1, leaving about 0.71 on each axis with its direction kept.
  const float scaled = std::min(1.0f, (length - InputSystem::kStickDeadZone) / (1 - InputSystem::kStickDeadZone));
  return {raw.x / length * scaled, raw.y / length * scaled};
}
}  // namespace

// Each entry lists the negative keys before the positive ones. Every InputSystem starts with its
// own copy, so rebinding does not touch this table.
const std::array<InputSystem::KeyAxis, 2>& InputSystem::DefaultKeyAxes() {
  static const std::array<KeyAxis, 2> axes{{
      {"Horizontal", {KeyCode::A, KeyCode::LeftArrow}, {KeyCode::D, KeyCode::RightArrow}},
      {"Vertical", {KeyCode::S, KeyCode::DownArrow}, {KeyCode::W, KeyCode::UpArrow}},
  }};
  return axes;
}

// The third-person controls on a keyboard and mouse and on a gamepad, and the
// menus' own: Submit presses the selected control, Cancel goes back.
const std::vector<InputSystem::Button>& InputSystem::DefaultButtons() {
  using K = KeyCode;
  // After the name come the keyboard and mouse keys, then the gamepad keys, which stay None where
  // left out. Rebinding replaces the first key of the first pair. One key may serve several
  // buttons: Escape is both Pause and Cancel, PadA both Jump and Submit.
  static const std::vector<Button> buttons{
      {"Fire1", {K::Mouse0, K::None}, {K::PadX, K::PadRightTrigger}},
      {"Fire2", {K::Mouse1, K::None}, {K::PadY, K::None}},
      {"Jump", {K::Space, K::None}, {K::PadA, K::None}},
      {"Crouch", {K::C, K::None}, {K::PadB, K::None}},
      {"Use", {K::E, K::None}, {K::PadLeftShoulder, K::None}},
      {"LockOn", {K::Tab, K::None}, {K::PadRightShoulder, K::PadRightStick}},
      {"Run", {K::LeftShift, K::RightShift}, {K::PadLeftStick, K::None}},
      {"Weapon0", {K::Alpha0, K::None}},
      {"Weapon1", {K::Alpha1, K::None}},
      {"Weapon2", {K::Alpha2, K::None}},
      {"Weapon3", {K::Alpha3, K::None}},
      {"Weapon4", {K::Alpha4, K::None}},
      {"Weapon5", {K::Alpha5, K::None}},
      {"Weapon6", {K::Alpha6, K::None}},
      {"NextWeapon", {K::R, K::None}, {K::PadRight, K::None}},
      {"PreviousWeapon", {K::F, K::None}, {K::PadLeft, K::None}},
      {"Zoom", {K::Z, K::None}, {K::PadLeftTrigger, K::None}},
      {"Pause", {K::Escape, K::None}, {K::PadStart, K::None}},
      {"Submit", {K::Return, K::None}, {K::PadA, K::None}},
      {"Cancel", {K::Escape, K::None}, {K::PadB, K::PadBack}},
  };
  return buttons;
}

KeyCode InputSystem::DefaultButtonKey(std::string_view name) {
  for (const Button& button : DefaultButtons())
    if (button.name == name) return button.keys[0];
  return KeyCode::None;
}

// Only the sign of `direction` counts, and 0 names neither side.
KeyCode InputSystem::DefaultAxisKey(std::string_view axis, int direction) {
  for (const KeyAxis& keys : DefaultKeyAxes())
    if (keys.name == axis && direction != 0) return direction > 0 ? keys.positive[0] : keys.negative[0];
  return KeyCode::None;
}

void InputSystem::OnFrameStart() {
  // Must come before SmoothKeyAxes, which reads the keys' new state; otherwise the axes would lag
  // a frame behind.
  RollKeys();
  // Replaces the last frame's deltas as a whole, which is what limits them to one frame.
  // FeedLookStick has to run after this, or its share would be overwritten.
  frameDeltas_ = std::move(pendingDeltas_);
  // A moved-from map is valid but its contents are unspecified, so it is emptied explicitly.
  pendingDeltas_.clear();
  // Unscaled time keeps the smoothing and the look speed independent of the game's time scale.
  const auto seconds = static_cast<float>(engine_.time().unscaledDeltaTime);
  SmoothKeyAxes(seconds);
  FeedLookStick(seconds);
}

// The look stick turns the view as a mouse would, by how long it is held over.
void InputSystem::FeedLookStick(float seconds) {
  const Vector2 look = sticks_[kLookStick];
  if (look.x == 0 && look.y == 0) return;
  // Written straight into the current frame's deltas, on top of any mouse movement. Held fully
  // over for a frame of 1/60 s, the stick adds 75 / 60 = 1.25 units.
  frameDeltas_["Mouse X"] += look.x * kLookStickUnitsPerSecond * seconds;
  frameDeltas_["Mouse Y"] += look.y * kLookStickUnitsPerSecond * seconds;
}

void InputSystem::SetStick(Stick which, Vector2 raw) { sticks_[which] = WithoutDeadZone(raw); }

// Covers the move stick only; the look stick already arrives through the frame deltas and would
// otherwise count twice.
float InputSystem::StickAxis(std::string_view name) const {
  if (name == "Horizontal") return sticks_[kMoveStick].x;
  if (name == "Vertical") return sticks_[kMoveStick].y;
  return 0;
}

// Moves a key on by one frame, so `before` must take the old `now` first. A tap has fed and
// releaseNext set: the first roll makes it held and clears fed, the second makes it released. It
// therefore goes down in one frame and up in the next.
void InputSystem::Roll(KeyState& key) {
  key.before = key.now;
  key.now = key.fed;
  key.pressSeen = true;
  // Comes after `now` took the fed value, so the press is seen for one frame before it ends.
  if (key.releaseNext) {
    key.fed = false;
    key.releaseNext = false;
  }
}

void InputSystem::RollKeys() {
  for (KeyState& key : keys_) Roll(key);
  // On-screen holds roll together with the keys, so a button compares the same two frames for all
  // its sources.
  for (Button& button : buttons_) Roll(button.screen);
}

void InputSystem::SmoothKeyAxes(float seconds) {
  for (KeyAxis& axis : keyAxes_) {
    const float target = KeyAxisRaw(axis);
    // Reversing direction starts from rest rather than gliding through it.
    if (target != 0 && axis.smoothed != 0 && (target > 0) != (axis.smoothed > 0)) axis.smoothed = 0;
    // With keys of both sides held the target is 0 as well, so the axis falls back to rest.
    const float rate = target == 0 ? kKeyAxisGravity : kKeyAxisSensitivity;
    axis.smoothed = MoveTowards(axis.smoothed, target, rate * seconds);
  }
}

const InputSystem::KeyAxis* InputSystem::FindKeyAxis(std::string_view name) const {
  for (const KeyAxis& axis : keyAxes_)
    if (axis.name == name) return &axis;
  return nullptr;
}

InputSystem::KeyAxis* InputSystem::FindKeyAxis(std::string_view name) {
  // Casting const away is allowed because this object is not const here; the search itself is
  // written only once.
  return const_cast<KeyAxis*>(std::as_const(*this).FindKeyAxis(name));
}

// An empty slot holds None, which is never fed and so never counts as held.
bool InputSystem::AnyHeld(const std::array<KeyCode, 2>& keys) const {
  return std::any_of(keys.begin(), keys.end(), [this](KeyCode k) { return IsHeld(k); });
}

bool InputSystem::AnyHeldBefore(const std::array<KeyCode, 2>& keys) const {
  return std::any_of(keys.begin(), keys.end(), [this](KeyCode k) { return State(k).before; });
}

// A and D together give 1 - 1 = 0, while D and the right arrow together still give 1.
float InputSystem::KeyAxisRaw(const KeyAxis& axis) const {
  return (AnyHeld(axis.positive) ? 1.0f : 0.0f) - (AnyHeld(axis.negative) ? 1.0f : 0.0f);
}

// Asked a dozen times a frame by the player's input: names of another length
// are passed over without comparing their letters.
const InputSystem::Button* InputSystem::FindButton(std::string_view name) const {
  for (const Button& button : buttons_)
    if (button.name.size() == name.size() && button.name == name) return &button;
  return nullptr;
}

InputSystem::Button* InputSystem::FindButton(std::string_view name) {
  return const_cast<Button*>(std::as_const(*this).FindButton(name));
}

bool InputSystem::HeldNow(const Button& button) const {
  return AnyHeld(button.keys) || AnyHeld(button.pad) || button.screen.now;
}

bool InputSystem::ButtonHeld(std::string_view name) const {
  const Button* button = FindButton(name);
  return button && HeldNow(*button);
}

bool InputSystem::HeldBefore(const Button& button) const {
  return AnyHeldBefore(button.keys) || AnyHeldBefore(button.pad) || button.screen.before;
}

// Down when the first of its keys (or its on-screen control) goes down, up when the last goes up.
bool InputSystem::ButtonWentDown(std::string_view name) const {
  const Button* button = FindButton(name);
  // The sources are combined before the frames are compared: pressing PadA while Space is held
  // gives no second "down", and changing from one to the other within a frame gives neither "down"
  // nor "up".
  return button && HeldNow(*button) && !HeldBefore(*button);
}

bool InputSystem::ButtonWentUp(std::string_view name) const {
  const Button* button = FindButton(name);
  return button && !HeldNow(*button) && HeldBefore(*button);
}

// An existing button keeps its gamepad keys and on-screen hold; a new one starts with neither.
// Adding may move the vector's contents, so a pointer from FindButton must not be kept across this
// call.
void InputSystem::MapButton(std::string_view name, std::array<KeyCode, 2> keys) {
  if (Button* button = FindButton(name)) {
    button->keys = keys;
    return;
  }
  buttons_.push_back({std::string(name), keys});
}

KeyCode InputSystem::ButtonKey(std::string_view name) const {
  const Button* button = FindButton(name);
  return button ? button->keys[0] : KeyCode::None;
}

// Other buttons are not searched for the same key, so one key can end up on several.
bool InputSystem::SetButtonKey(std::string_view name, KeyCode key) {
  Button* button = FindButton(name);
  if (!button) return false;
  button->keys[0] = key;
  return true;
}

KeyCode InputSystem::AxisKey(std::string_view axis, int direction) const {
  const KeyAxis* keys = FindKeyAxis(axis);
  if (!keys || direction == 0) return KeyCode::None;
  return direction > 0 ? keys->positive[0] : keys->negative[0];
}

bool InputSystem::SetAxisKey(std::string_view axis, int direction, KeyCode key) {
  KeyAxis* keys = FindKeyAxis(axis);
  if (!keys || direction == 0) return false;
  (direction > 0 ? keys->positive : keys->negative)[0] = key;
  return true;
}

// Goes through the codes in enum order: when two keys go down in the same frame, the lower code
// wins, not the earlier press.
KeyCode InputSystem::FirstKeyDown() const {
  for (int i = 0; i < kKeyCodeCount; ++i) {
    const auto key = static_cast<KeyCode>(i);
    if (IsKeyboardKey(key) && WentDown(key)) return key;
  }
  return KeyCode::None;
}

std::string InputSystem::KeyLabel(KeyCode key) const {
  if (keyLabeler_) {
    std::string label = keyLabeler_(key);
    // An empty label means the host has no name for the key, so the key's own name is used.
    if (!label.empty()) return label;
  }
  return std::string(KeyCodeName(key));
}

float InputSystem::Held(std::string_view name) const { return Lookup(heldAxes_, name); }
float InputSystem::FrameDelta(std::string_view name) const { return Lookup(frameDeltas_, name); }

// The sum is not clamped: a key held fully and a move stick pushed fully the same way give 2.
float InputSystem::Axis(std::string_view name) const {
  const KeyAxis* keys = FindKeyAxis(name);
  return (keys ? keys->smoothed : 0.0f) + Held(name) + FrameDelta(name) + StickAxis(name);
}

// Differs from Axis only in the keys' share, which skips the smoothing.
float InputSystem::AxisRaw(std::string_view name) const {
  const KeyAxis* keys = FindKeyAxis(name);
  return (keys ? KeyAxisRaw(*keys) : 0.0f) + Held(name) + FrameDelta(name) + StickAxis(name);
}

void InputSystem::SetKey(KeyCode key, bool down) {
  // None must stay released, since empty slots and unknown names read its state; Count is no key
  // either.
  if (key == KeyCode::None || key == KeyCode::Count) return;
  Feed(State(key), down);
}

bool InputSystem::SetButton(std::string_view name, bool down) {
  for (Button& button : buttons_)
    if (button.name == name) {
      // Goes through Feed like a key, so a quick touch between two frames is kept as a tap.
      Feed(button.screen, down);
      return true;
    }
  return false;
}

void InputSystem::Feed(KeyState& state, bool down) {
  if (down) {
    // Only a change from released starts a new press. A repeated "down" for a held key must leave
    // pressSeen true, or a release right after it would come one frame late.
    if (!state.fed) state.pressSeen = false;
    state.fed = true;
  } else if (state.fed && !state.pressSeen) {
    // Pressed and released before any frame saw it: keep it as a tap so the press is not lost.
    state.releaseNext = true;
  } else {
    state.fed = false;
  }
}

// Sets the tap in one step, without waiting for a release. A key already held gets no new "down"
// from it, only its release a frame later.
void InputSystem::TapKey(KeyCode key) {
  if (key == KeyCode::None || key == KeyCode::Count) return;
  KeyState& state = State(key);
  state.fed = true;
  state.pressSeen = false;
  state.releaseNext = true;
}

// Replaces the value, unlike AddAxisDelta, and builds a string only for a name not seen yet.
void InputSystem::SetAxis(std::string_view name, float value) {
  auto it = heldAxes_.find(name);
  if (it == heldAxes_.end()) heldAxes_.emplace(std::string(name), value);
  else it->second = value;
}

// Movements between two frames add up, so mouse events of 2 and 3 units reach the next frame as 5.
void InputSystem::AddAxisDelta(std::string_view name, float delta) {
  auto it = pendingDeltas_.find(name);
  if (it == pendingDeltas_.end()) pendingDeltas_.emplace(std::string(name), delta);
  else it->second += delta;
}

// Overwrites the states instead of feeding releases, so `before` is cleared too and no key reports
// going up. Bindings, mouse position and cursor lock are left alone.
void InputSystem::Reset() {
  keys_.fill(KeyState{});
  for (Button& button : buttons_) button.screen = KeyState{};
  for (KeyAxis& axis : keyAxes_) axis.smoothed = 0;
  heldAxes_.clear();
  pendingDeltas_.clear();
  frameDeltas_.clear();
  sticks_ = {};
}

void InputSystem::ReleaseDevices() {
  // Uses Feed so that the releases show as "up" at the next frame, and a press no frame has seen
  // yet still counts as a tap. The buttons' on-screen states are not touched.
  for (KeyState& key : keys_) Feed(key, false);
  sticks_ = {};
}

}  // namespace torvu
