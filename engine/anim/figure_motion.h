#pragma once
// Chooses what a figure's body does from what its character does, and
// blends: a whole-body state fades into the next over a fifth of a second,
// and an upper-body action (a strike, the bow, a flinch) plays over the
// legs' state with a weight that rises and falls. Stepping it is a handful
// of numbers a frame; the pose itself is worked out only for a figure that
// is drawn.
#include "engine/anim/figure_clips.h"

namespace torvu {

// What the character is doing this frame, as the figure sees it.
struct FigureSignals {
  float speed = 0;         // metres a second over the ground
  float runFrom = 3.2f;    // at this speed or more a person runs
  bool grounded = true;
  bool crouching = false;
  bool climbing = false;
  bool swimming = false;
  bool riding = false;
  bool dead = false;
  bool aiming = false;     // drawing or holding the bow
  Grip grip = Grip::None;
};

class FigureMotion {
 public:
  static constexpr float kFadeSeconds = 0.2f;
  static constexpr float kDeathFadeSeconds = 0.12f;
  static constexpr float kAirborneBeforeJump = 0.12f;  // a step down is not a jump
  static constexpr float kBowDrawSeconds = 0.45f;
  static constexpr float kLooseSeconds = 0.3f;
  static constexpr float kHitSeconds = 0.35f;
  static constexpr float kActionFadeSeconds = 0.15f;

  explicit FigureMotion(FigureRig rig = FigureRig::Human) : rig_(rig) {}

  void Step(float seconds, const FigureSignals& signals);
  // A blow that takes `seconds` from the start of the swing to the arm's return.
  void Strike(bool heavy, float seconds);
  void Hit();
  void Loose();

  FigureRig rig() const { return rig_; }
  BodyState state() const { return state_; }
  BodyState previousState() const { return previous_; }
  // How much of the pose is the current state: 0 just after a change, 1 once the fade is done.
  float stateWeight() const;
  float stateTime() const { return clock_.time; }
  FigureAction action() const { return action_; }
  float actionProgress() const;
  // How much the action holds the upper body, 0 to 1.
  float actionWeight() const;
  Grip grip() const { return grip_; }

  Pose Evaluate(bool shambling = false) const;

 private:
  BodyState Choose(const FigureSignals& s) const;
  BodyState ChooseGait(float speed) const;
  void Enter(BodyState state);
  void StepAction(float seconds, const FigureSignals& s);
  void StartAction(FigureAction action, float seconds);

  FigureRig rig_;
  BodyState state_ = BodyState::Idle;
  BodyState previous_ = BodyState::Idle;
  ClipClock clock_, previousClock_;
  float fade_ = 1, fadeSeconds_ = kFadeSeconds;
  float airborne_ = 0;
  FigureAction action_ = FigureAction::None;
  float actionTime_ = 0, actionSeconds_ = 0;
  // The action just ended, fading out from where it stopped.
  FigureAction fading_ = FigureAction::None;
  float fadingProgress_ = 0, fadingWeight_ = 0;
  Grip grip_ = Grip::None;
  bool started_ = false;
};

}  // namespace torvu
