#pragma once
// The game's view of the keyboard, the mouse, a gamepad and the named axes
// ("Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel" or any
// other name). A gamepad's move stick adds to "Horizontal" and "Vertical" and
// its look stick to "Mouse X" and "Mouse Y"; its buttons are keys (PadA ...)
// that the named buttons list beside their keyboard keys.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/input/key_code.h"

namespace torvu {

class Input {
 public:
  static constexpr int kMoveStick = 0;
  static constexpr int kLookStick = 1;

  // Axes: held values plus this frame's movements; keyboard axes move smoothly,
  // their raw form jumps straight to -1, 0 or 1.
  static float GetAxis(std::string_view name);
  static float GetAxisRaw(std::string_view name);

  // Held now; went down this frame; went up this frame. Unknown key names read as not held.
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool GetKey(std::string_view name);
  static bool GetKeyDown(std::string_view name);
  static bool GetKeyUp(std::string_view name);
  // Buttons 0 (left), 1 (right) and 2 (middle).
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 mousePosition();
  // Named buttons ("Jump", "Fire1", "Use", ...), each held while any of its
  // keys is; the game reads actions by name and the mapping stays here.
  // An unknown name reads as not held.
  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  static bool GetButtonUp(std::string_view name);

  // The game wants the mouse for looking round (a mission being played): the
  // host hides the pointer and turns the mouse's moves into "Mouse X" and
  // "Mouse Y"; the interface's keyboard and gamepad selection rests meanwhile.
  static void SetCursorLocked(bool locked);
  static bool cursorLocked();

  // Rebinding. The first key of a named button, or of one side (-1 or +1) of
  // a keyboard axis ("Horizontal", "Vertical"); None for an unknown name.
  // Setting it keeps the second key (the arrows stay on the axes); false for
  // an unknown name.
  static KeyCode ButtonKey(std::string_view name);
  static bool SetButtonKey(std::string_view name, KeyCode key);
  static KeyCode AxisKey(std::string_view axis, int direction);
  static bool SetAxisKey(std::string_view axis, int direction, KeyCode key);
  // The first key a name has before any rebinding.
  static KeyCode DefaultButtonKey(std::string_view name);
  static KeyCode DefaultAxisKey(std::string_view axis, int direction);
  // The first keyboard key that went down this frame, or None.
  static KeyCode FirstKeyDown();
  // What the key shows on the player's keyboard ("z" for W on a French one),
  // as the host tells; the key's own name where it cannot.
  static std::string KeyLabel(KeyCode key);

  // Feeding, for hosts and scripts. Key changes show from the next frame on.
  static void SetKey(KeyCode key, bool down);
  static bool SetKey(std::string_view name, bool down);  // false for an unknown name
  // Down in the next frame, up in the one after.
  static void TapKey(KeyCode key);
  static void SetMouseButton(int button, bool down);
  static void SetMousePosition(Vector2 position);
  // An on-screen control holds (or lets go of) a named button, as its keys
  // would; a press and release before the next frame is a tap. False for an unknown name.
  static bool SetButton(std::string_view name, bool down);
  // Gives a named button its keys (at most two), adding the name when new.
  static void MapButton(std::string_view name, KeyCode key, KeyCode alternative = KeyCode::None);
  // Held at `value` until set again.
  static void SetAxis(std::string_view name, float value);
  // Added to the axis for the next frame only.
  static void AddAxisDelta(std::string_view name, float delta);
  // A pointer moved by `pixels` (y up): "Mouse X" and "Mouse Y" for the next frame.
  static void FeedDrag(Vector2 pixels);
  // The wheel turned (or fingers pinched) by `amount` axis units: "Mouse ScrollWheel".
  static void FeedScroll(float amount);
  static float dragSensitivity();
  static void SetDragSensitivity(float axisUnitsPerPixel);
  // A gamepad stick (kMoveStick, kLookStick), x right and y up, each -1 to 1, held
  // until set again; readings inside the dead zone are rest.
  static void SetStick(int stick, Vector2 value);
  static Vector2 stick(int stick);
  static void SetKeyLabeler(std::function<std::string(KeyCode)> labeler);
  // Every key, mouse and gamepad button let go and the sticks centred, as when
  // the window loses the focus; on-screen controls keep what they hold.
  static void ReleaseDevices();
  // Releases every key and zeroes every axis.
  static void ResetInputAxes();
};

}  // namespace torvu
