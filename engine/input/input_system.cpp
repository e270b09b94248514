#include "engine/input/input_system.h"

#include <algorithm>
#include <cmath>

namespace torvu {

namespace {
// How fast a keyboard axis moves towards its keys' value, and back to rest, in units a second.
constexpr float kKeyAxisSensitivity = 3.0f;
constexpr float kKeyAxisGravity = 3.0f;

float MoveTowards(float value, float target, float step) {
  if (std::fabs(target - value) <= step) return target;
  return value + (target > value ? step : -step);
}

float Lookup(const std::map<std::string, float, std::less<>>& values, std::string_view name) {
  auto it = values.find(name);
  return it == values.end() ? 0.0f : it->second;
}
}  // namespace

void InputSystem::OnFrameStart() {
  RollKeys();
  frameDeltas_ = std::move(pendingDeltas_);
  pendingDeltas_.clear();
  SmoothKeyAxes(static_cast<float>(engine_.time().unscaledDeltaTime));
}

void InputSystem::Roll(KeyState& key) {
  key.before = key.now;
  key.now = key.fed;
  key.pressSeen = true;
  if (key.releaseNext) {
    key.fed = false;
    key.releaseNext = false;
  }
}

void InputSystem::RollKeys() {
  for (KeyState& key : keys_) Roll(key);
  for (Button& button : buttons_) Roll(button.screen);
}

void InputSystem::SmoothKeyAxes(float seconds) {
  for (KeyAxis& axis : keyAxes_) {
    const float target = KeyAxisRaw(axis);
    // Reversing direction starts from rest rather than gliding through it.
    if (target != 0 && axis.smoothed != 0 && (target > 0) != (axis.smoothed > 0)) axis.smoothed = 0;
    const float rate = target == 0 ? kKeyAxisGravity : kKeyAxisSensitivity;
    axis.smoothed = MoveTowards(axis.smoothed, target, rate * seconds);
  }
}

const InputSystem::KeyAxis* InputSystem::FindKeyAxis(std::string_view name) const {
  for (const KeyAxis& axis : keyAxes_)
    if (axis.name == name) return &axis;
  return nullptr;
}

float InputSystem::KeyAxisRaw(const KeyAxis& axis) const {
  auto anyHeld = [this](const std::array<KeyCode, 2>& keys) {
    return std::any_of(keys.begin(), keys.end(), [this](KeyCode k) { return IsHeld(k); });
  };
  return (anyHeld(axis.positive) ? 1.0f : 0.0f) - (anyHeld(axis.negative) ? 1.0f : 0.0f);
}

// Asked a dozen times a frame by the player's input: names of another length
// are passed over without comparing their letters.
const InputSystem::Button* InputSystem::FindButton(std::string_view name) const {
  for (const Button& button : buttons_)
    if (button.name.size() == name.size() && button.name == name) return &button;
  return nullptr;
}

bool InputSystem::HeldNow(const Button& button) const {
  return IsHeld(button.keys[0]) || IsHeld(button.keys[1]) || button.screen.now;
}

bool InputSystem::ButtonHeld(std::string_view name) const {
  const Button* button = FindButton(name);
  return button && HeldNow(*button);
}

bool InputSystem::HeldBefore(const Button& button) const {
  return State(button.keys[0]).before || State(button.keys[1]).before || button.screen.before;
}

// Down when the first of its keys (or its on-screen control) goes down, up when the last goes up.
bool InputSystem::ButtonWentDown(std::string_view name) const {
  const Button* button = FindButton(name);
  return button && HeldNow(*button) && !HeldBefore(*button);
}

bool InputSystem::ButtonWentUp(std::string_view name) const {
  const Button* button = FindButton(name);
  return button && !HeldNow(*button) && HeldBefore(*button);
}

void InputSystem::MapButton(std::string_view name, std::array<KeyCode, 2> keys) {
  for (Button& button : buttons_)
    if (button.name == name) {
      button.keys = keys;
      return;
    }
  buttons_.push_back({std::string(name), keys});
}

float InputSystem::Held(std::string_view name) const { return Lookup(heldAxes_, name); }
float InputSystem::FrameDelta(std::string_view name) const { return Lookup(frameDeltas_, name); }

float InputSystem::Axis(std::string_view name) const {
  const KeyAxis* keys = FindKeyAxis(name);
  return (keys ? keys->smoothed : 0.0f) + Held(name) + FrameDelta(name);
}

float InputSystem::AxisRaw(std::string_view name) const {
  const KeyAxis* keys = FindKeyAxis(name);
  return (keys ? KeyAxisRaw(*keys) : 0.0f) + Held(name) + FrameDelta(name);
}

void InputSystem::SetKey(KeyCode key, bool down) {
  if (key == KeyCode::None || key == KeyCode::Count) return;
  Feed(State(key), down);
}

bool InputSystem::SetButton(std::string_view name, bool down) {
  for (Button& button : buttons_)
    if (button.name == name) {
      Feed(button.screen, down);
      return true;
    }
  return false;
}

void InputSystem::Feed(KeyState& state, bool down) {
  if (down) {
    if (!state.fed) state.pressSeen = false;
    state.fed = true;
  } else if (state.fed && !state.pressSeen) {
    // Pressed and released before any frame saw it: keep it as a tap so the press is not lost.
    state.releaseNext = true;
  } else {
    state.fed = false;
  }
}

void InputSystem::TapKey(KeyCode key) {
  if (key == KeyCode::None || key == KeyCode::Count) return;
  KeyState& state = State(key);
  state.fed = true;
  state.pressSeen = false;
  state.releaseNext = true;
}

void InputSystem::SetAxis(std::string_view name, float value) {
  auto it = heldAxes_.find(name);
  if (it == heldAxes_.end()) heldAxes_.emplace(std::string(name), value);
  else it->second = value;
}

void InputSystem::AddAxisDelta(std::string_view name, float delta) {
  auto it = pendingDeltas_.find(name);
  if (it == pendingDeltas_.end()) pendingDeltas_.emplace(std::string(name), delta);
  else it->second += delta;
}

void InputSystem::Reset() {
  keys_.fill(KeyState{});
  for (Button& button : buttons_) button.screen = KeyState{};
  for (KeyAxis& axis : keyAxes_) axis.smoothed = 0;
  heldAxes_.clear();
  pendingDeltas_.clear();
  frameDeltas_.clear();
}

}  // namespace torvu
