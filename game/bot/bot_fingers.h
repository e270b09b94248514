#pragma once
// The bot's hands on a touch screen: one finger holds the movement stick,
// one taps and holds the buttons, one drags the view. Every touch goes
// through the interface's pointer routing at the control's place on the
// canvas, as a finger does; a finger that lands on no control turns the
// view, as the hosts turn a drag on open ground (through the touch layer).

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "packages/touch_input/touch_input.h"

namespace torvu {

class Engine;
class GameObject;
class UiEvents;

class BotFingers {
 public:
  explicit BotFingers(Engine& engine);
  ~BotFingers();
  BotFingers(const BotFingers&) = delete;
  BotFingers& operator=(const BotFingers&) = delete;

  // Holds `stick` pushed by `push` (x right, y forward; length 1 is a full
  // push at `reach` canvas units from where the finger went down). A
  // finger still on another stick is lifted first.
  void PushStick(GameObject* stick, Vector2 push, float reach);
  void LetGoOfStick();
  bool holdsStick() const;

  // Down and up again before the next frame: the control sees one tap.
  // False when the control cannot be pressed now.
  bool Tap(GameObject* control);
  // Down until Lift; false when it cannot be pressed.
  bool Hold(GameObject* control);
  void Lift();
  GameObject* held() const { return held_.get(); }

  // Drags the view by `canvasUnits` (x right, y down) this frame.
  void Look(Vector2 canvasUnits);
  void StopLooking();

  void LiftAll();

 private:
  bool Reachable(GameObject* control) const;
  bool StartLooking();

  UiEvents& ui_;
  TouchInput touch_;
  int stickFinger_ = 0, buttonFinger_ = 1, lookFinger_ = 2;
  Ref<GameObject> stick_;
  Vector2 stickDown_;
  Ref<GameObject> held_;
  bool looking_ = false;
  Vector2 lookStart_, lookAt_;
};

}  // namespace torvu
