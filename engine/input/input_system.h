#pragma once
// The input state of one engine: key states rolled at the start of every frame,
// held axes, axis movements that last one frame, a gamepad's sticks, and
// whether the game wants the mouse for looking round (the cursor locked).
#include <array>
#include <functional>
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
  // A stick nearer its centre than this reads as at rest; beyond it the
  // reading starts again from 0, so the smallest push past it is a small one.
  static constexpr float kStickDeadZone = 0.2f;
  // "Mouse X" and "Mouse Y" units a second with the look stick pushed all the way.
  static constexpr float kLookStickUnitsPerSecond = 75;
  enum Stick { kMoveStick = 0, kLookStick = 1 };
  using KeyLabeler = std::function<std::string(KeyCode)>;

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
  // The first key of a named button or of one side (-1 or +1) of a keyboard
  // axis; None for an unknown name. Setting it keeps the second key.
  KeyCode ButtonKey(std::string_view name) const;
  bool SetButtonKey(std::string_view name, KeyCode key);
  KeyCode AxisKey(std::string_view axis, int direction) const;
  bool SetAxisKey(std::string_view axis, int direction, KeyCode key);
  // The first keys an engine starts with, whatever was set since.
  static KeyCode DefaultButtonKey(std::string_view name);
  static KeyCode DefaultAxisKey(std::string_view axis, int direction);
  // The first keyboard key that went down in this frame, or None.
  KeyCode FirstKeyDown() const;
  Vector2 stick(Stick which) const { return sticks_[which]; }
  bool cursorLocked() const { return cursorLocked_; }
  std::string KeyLabel(KeyCode key) const;

  // Feeding: key changes and axis movements show from the next frame on.
  void SetKey(KeyCode key, bool down);
  void TapKey(KeyCode key);
  // An on-screen control holding a named button (besides its keys); false for an unknown name.
  bool SetButton(std::string_view name, bool down);
  void SetAxis(std::string_view name, float value);
  void AddAxisDelta(std::string_view name, float delta);
  void SetMousePosition(Vector2 position) { mousePosition_ = position; }
  // A stick's reading, x right and y up, each -1 to 1; the dead zone is taken off here.
  void SetStick(Stick which, Vector2 raw);
  void SetCursorLocked(bool locked) { cursorLocked_ = locked; }
  // How the host names a key on the player's keyboard; KeyCodeName without one.
  void SetKeyLabeler(KeyLabeler labeler) { keyLabeler_ = std::move(labeler); }
  float dragSensitivity() const { return dragSensitivity_; }
  void SetDragSensitivity(float sensitivity) { dragSensitivity_ = sensitivity; }
  // Forgets every held key and axis, as after a scene change.
  void Reset();
  // Lets go of every key, mouse button and gamepad button and centres the sticks
  // (the window lost the focus, so their releases will not come); what
  // on-screen controls hold stays.
  void ReleaseDevices();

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
  // A named action held while any of its keys, gamepad buttons or on-screen control is.
  struct Button {
    std::string name;
    std::array<KeyCode, 2> keys;
    std::array<KeyCode, 2> pad{KeyCode::None, KeyCode::None};
    KeyState screen{};  // held by an on-screen control
  };

  static const std::array<KeyAxis, 2>& DefaultKeyAxes();
  static const std::vector<Button>& DefaultButtons();
  const KeyAxis* FindKeyAxis(std::string_view name) const;
  KeyAxis* FindKeyAxis(std::string_view name);
  const Button* FindButton(std::string_view name) const;
  Button* FindButton(std::string_view name);
  bool AnyHeld(const std::array<KeyCode, 2>& keys) const;
  bool AnyHeldBefore(const std::array<KeyCode, 2>& keys) const;
  float StickAxis(std::string_view name) const;
  void FeedLookStick(float seconds);
  bool HeldNow(const Button& button) const;
  bool HeldBefore(const Button& button) const;
  static void Feed(KeyState& state, bool down);
  static void Roll(KeyState& state);
  float KeyAxisRaw(const KeyAxis& axis) const;
  float Held(std::string_view name) const;
  float FrameDelta(std::string_view name) const;

  Engine& engine_;
  std::array<KeyState, kKeyCodeCount> keys_{};
  std::array<KeyAxis, 2> keyAxes_ = DefaultKeyAxes();
  std::vector<Button> buttons_ = DefaultButtons();
  std::map<std::string, float, std::less<>> heldAxes_;
  std::map<std::string, float, std::less<>> pendingDeltas_;
  std::map<std::string, float, std::less<>> frameDeltas_;
  Vector2 mousePosition_;
  float dragSensitivity_ = kDefaultDragSensitivity;
  std::array<Vector2, 2> sticks_{};
  bool cursorLocked_ = false;
  KeyLabeler keyLabeler_;
};

}  // namespace torvu
