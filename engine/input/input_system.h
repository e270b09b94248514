#pragma once
// The input state of one engine: key states rolled at the start of every frame,
// held axes, and axis movements that last one frame.
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/input/key_code.h"

namespace torvu {

class InputSystem final : public Subsystem {
 public:
  static constexpr FramePhase kPhase = FramePhase::Input;
  // Axis units per pixel of pointer movement.
  static constexpr float kDefaultDragSensitivity = 0.1f;

  explicit InputSystem(Engine& engine) : engine_(engine) {}
  static InputSystem& Get() { return Engine::Get().Use<InputSystem>(); }

  void OnFrameStart() override;

  // What the current frame sees.
  bool IsHeld(KeyCode key) const { return State(key).now; }
  bool WentDown(KeyCode key) const { return State(key).now && !State(key).before; }
  bool WentUp(KeyCode key) const { return !State(key).now && State(key).before; }
  float Axis(std::string_view name) const;
  float AxisRaw(std::string_view name) const;
  Vector2 mousePosition() const { return mousePosition_; }
  bool ButtonHeld(std::string_view name) const;
  bool ButtonWentDown(std::string_view name) const;
  bool ButtonWentUp(std::string_view name) const;
  void MapButton(std::string_view name, std::array<KeyCode, 2> keys);

  // Feeding: key changes and axis movements show from the next frame on.
  void SetKey(KeyCode key, bool down);
  void TapKey(KeyCode key);
  // An on-screen control holding a named button (besides its keys); false for an unknown name.
  bool SetButton(std::string_view name, bool down);
  void SetAxis(std::string_view name, float value);
  void AddAxisDelta(std::string_view name, float delta);
  void SetMousePosition(Vector2 position) { mousePosition_ = position; }
  float dragSensitivity() const { return dragSensitivity_; }
  void SetDragSensitivity(float sensitivity) { dragSensitivity_ = sensitivity; }
  // Forgets every held key and axis, as after a scene change.
  void Reset();

 private:
  struct KeyState {
    bool now = false;         // held in the current frame
    bool before = false;      // held in the previous frame
    bool fed = false;         // what the host says, applied at the next frame start
    bool pressSeen = true;    // false while a fed press has not reached a frame yet
    bool releaseNext = false; // up again after one frame, for a tap
  };
  // A virtual axis driven by a pair of keys, smoothed the way a stick would move.
  struct KeyAxis {
    std::string name;
    std::array<KeyCode, 2> negative;
    std::array<KeyCode, 2> positive;
    float smoothed = 0;
  };

  KeyState& State(KeyCode key) { return keys_[static_cast<std::size_t>(key)]; }
  const KeyState& State(KeyCode key) const { return keys_[static_cast<std::size_t>(key)]; }
  void RollKeys();
  void SmoothKeyAxes(float seconds);
  // A named action held while either of its keys is.
  struct Button {
    std::string name;
    std::array<KeyCode, 2> keys;
    KeyState screen{};  // held by an on-screen control
  };

  const KeyAxis* FindKeyAxis(std::string_view name) const;
  const Button* FindButton(std::string_view name) const;
  bool HeldNow(const Button& button) const;
  bool HeldBefore(const Button& button) const;
  static void Feed(KeyState& state, bool down);
  static void Roll(KeyState& state);
  float KeyAxisRaw(const KeyAxis& axis) const;
  float Held(std::string_view name) const;
  float FrameDelta(std::string_view name) const;

  Engine& engine_;
  std::array<KeyState, kKeyCodeCount> keys_{};
  std::array<KeyAxis, 2> keyAxes_{{
      {"Horizontal", {KeyCode::A, KeyCode::LeftArrow}, {KeyCode::D, KeyCode::RightArrow}},
      {"Vertical", {KeyCode::S, KeyCode::DownArrow}, {KeyCode::W, KeyCode::UpArrow}},
  }};
  // The third-person controls on a keyboard and mouse.
  std::vector<Button> buttons_{
      {"Fire1", {KeyCode::Mouse0, KeyCode::None}},      {"Fire2", {KeyCode::Mouse1, KeyCode::None}},
      {"Jump", {KeyCode::Space, KeyCode::None}},        {"Crouch", {KeyCode::C, KeyCode::None}},
      {"Use", {KeyCode::E, KeyCode::None}},             {"LockOn", {KeyCode::Tab, KeyCode::None}},
      {"Run", {KeyCode::LeftShift, KeyCode::RightShift}}, {"Weapon0", {KeyCode::Alpha0, KeyCode::None}},
      {"Weapon1", {KeyCode::Alpha1, KeyCode::None}},    {"Weapon2", {KeyCode::Alpha2, KeyCode::None}},
      {"Weapon3", {KeyCode::Alpha3, KeyCode::None}},    {"Weapon4", {KeyCode::Alpha4, KeyCode::None}},
      {"Weapon5", {KeyCode::Alpha5, KeyCode::None}},    {"Weapon6", {KeyCode::Alpha6, KeyCode::None}},
      {"Zoom", {KeyCode::Z, KeyCode::None}},
  };
  std::map<std::string, float, std::less<>> heldAxes_;
  std::map<std::string, float, std::less<>> pendingDeltas_;
  std::map<std::string, float, std::less<>> frameDeltas_;
  Vector2 mousePosition_;
  float dragSensitivity_ = kDefaultDragSensitivity;
};

}  // namespace torvu
