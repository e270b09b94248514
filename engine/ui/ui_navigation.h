#pragma once
// The keyboard's and a gamepad's way through the interface. The arrows, the
// d-pad or the move stick take the selection to the nearest navigable control
// that way (held, it repeats); the letter keys that walk do not. Submit (return, the
// gamepad's A) presses the selected control. Going back is the game's: it
// reads Cancel (escape, the gamepad's B) itself.
//
// A pointer press puts the selection away. Once the player steers with keys or
// a gamepad, a selection that is gone (its panel closed, a popup over it)
// moves to the first control on screen, the top-left one. The selection rests
// while the cursor is locked (the mouse looks round in a mission) and while
// a text input has the keyboard.
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace torvu {

class Selectable;
class UiEvents;

class UiNavigation final : public Subsystem {
 public:
  // After the input's own frame start, so this frame's presses are seen.
  static constexpr FramePhase kPhase = FramePhase::Game;
  static constexpr double kRepeatDelaySeconds = 0.4;
  static constexpr double kRepeatIntervalSeconds = 0.15;
  // How far an axis must be pushed to count as a step.
  static constexpr float kPushThreshold = 0.5f;

  explicit UiNavigation(Engine& engine);
  ~UiNavigation() override;

  void OnFrameStart() override;

  Selectable* selected() const { return selected_.get(); }
  void Select(Selectable* control);
  // A pointer took over: nothing is selected until keys or a gamepad steer again.
  void Deselect();
  // One step along `direction` (canvas units: x right, y down); selects the
  // first control when the selection is gone.
  void Move(Vector2 direction);
  // Presses the selected control (a slider takes no press); with nothing
  // usable selected, selects the first control instead. False when nothing was pressed.
  bool Submit();
  // Whether the control can hold the selection now: navigable, interactable
  // and where a pointer could press it.
  bool Usable(const Selectable* control) const;

 private:
  Vector2 PushedDirection() const;
  void FollowHeldDirection(Vector2 direction);
  void SelectFirst();
  std::vector<Selectable*> Candidates() const;

  Engine& engine_;
  UiEvents& events_;
  Ref<Selectable> selected_;
  Vector2 heldDirection_;
  double nextRepeat_ = 0;
  bool steering_ = false;  // the player steers with keys or a gamepad
  bool typedLastFrame_ = false;
};

}  // namespace torvu
