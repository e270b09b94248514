/*
 * Turns each frame's signals into the pose of a person or a horse. Step picks the body state,
 * advances its clock and that of the state fading out, then moves the upper-body action along.
 * Strike, Hit and Loose start actions between steps and judge by the state the last Step left.
 * Evaluate changes nothing: it layers body, weapon carry and actions from the stored numbers, so
 * it may be skipped or repeated.
 */
#include "engine/anim/figure_motion.h"

#include <algorithm>

namespace torvu {

namespace {
bool Holds(FigureAction action) { return action == FigureAction::BowDraw || action == FigureAction::BowAim; }
bool IsBowAction(FigureAction action) { return Holds(action) || action == FigureAction::BowLoose; }
// An action moves the back and the arms; the head keeps looking where the body state has it look.
bool ActionBones(FigureRig rig, int bone) { return IsUpperBody(rig, bone) && bone != kNeck && bone != kHead; }
}  // namespace

BodyState FigureMotion::ChooseGait(float speed) const {
  if (speed < 0.3f) return BodyState::Stand;
  if (speed < 3.5f) return BodyState::Walk;
  if (speed < 7.0f) return BodyState::Trot;
  return BodyState::Gallop;
}

// The order of the tests is the priority: a dead rider is Death, not Ride. A horse uses only death
// and speed.
BodyState FigureMotion::Choose(const FigureSignals& s) const {
  if (s.dead) return BodyState::Death;
  if (rig_ == FigureRig::Horse) return ChooseGait(s.speed);
  if (s.riding) return BodyState::Ride;
  if (s.climbing) return BodyState::Climb;
  if (s.swimming) return BodyState::Swim;
  if (airborne_ >= kAirborneBeforeJump) return BodyState::Jump;
  const bool moving = s.speed > 0.3f;
  if (s.crouching) return moving ? BodyState::CrouchWalk : BodyState::Crouch;
  if (!moving) return BodyState::Idle;
  return s.speed >= s.runFrom ? BodyState::Run : BodyState::Walk;
}

// The old clock must be saved before the reset, since the fade goes on playing the old state from
// it. Between two states with strides, a cycle of 2.4 carries over as 2.4 while the time restarts
// at 0.
void FigureMotion::Enter(BodyState state) {
  previous_ = state_;
  previousClock_ = clock_;
  state_ = state;
  clock_ = {};
  // Strides carry on from one gait to the next so the feet do not jump.
  if (StrideLength(state) > 0 && StrideLength(previous_) > 0) clock_.cycle = previousClock_.cycle;
  fadeSeconds_ = state == BodyState::Death ? kDeathFadeSeconds : kFadeSeconds;
  fade_ = 0;
}

void FigureMotion::Step(float seconds, const FigureSignals& s) {
  seconds = std::max(seconds, 0.0f);
  grip_ = s.grip;
  // Counted before the choice below: at 0.05 s a frame, the third frame off the ground reaches
  // 0.15 and becomes a jump.
  airborne_ = s.grounded ? 0 : airborne_ + seconds;
  const BodyState wanted = Choose(s);
  if (!started_) {
    started_ = true;
    // The first step takes its state outright; fade_ is still 1, so nothing blends in from the
    // default Idle.
    state_ = previous_ = wanted;
  } else if (wanted != state_ && state_ != BodyState::Death) {
    Enter(wanted);
  } else if (state_ == BodyState::Death && !s.dead) {
    Enter(wanted);  // brought back
  }
  auto advance = [&](ClipClock& clock, BodyState state) {
    clock.time += seconds;
    const float stride = StrideLength(state);
    // At 3 m/s with a stride of 1.5 m, 0.1 s adds 0.2 of a cycle.
    clock.cycle += stride > 0 ? seconds * s.speed / stride : seconds;
  };
  advance(clock_, state_);
  if (fade_ < 1) {
    advance(previousClock_, previous_);
    fade_ = std::min(1.0f, fade_ + seconds / fadeSeconds_);
  }
  StepAction(seconds, s);
}

// Keeps the outgoing action's progress and weight before the timer restarts, as both are worked
// out from it.
void FigureMotion::StartAction(FigureAction action, float seconds) {
  if (action_ != FigureAction::None) {
    fading_ = action_;
    fadingProgress_ = actionProgress();
    fadingWeight_ = actionWeight();
  }
  action_ = action;
  actionTime_ = 0;
  actionSeconds_ = seconds;
}

void FigureMotion::StepAction(float seconds, const FigureSignals& s) {
  fadingWeight_ = std::max(0.0f, fadingWeight_ - seconds / kActionFadeSeconds);
  if (state_ == BodyState::Death || rig_ == FigureRig::Horse) {
    if (action_ != FigureAction::None) StartAction(FigureAction::None, 0);
    return;
  }
  actionTime_ += seconds;
  const bool bow = s.aiming && s.grip == Grip::Bow;
  if (IsBowAction(action_) && !bow && action_ != FigureAction::BowLoose) {
    StartAction(FigureAction::None, 0);
  } else if (action_ != FigureAction::None && !Holds(action_) && actionTime_ >= actionSeconds_) {
    StartAction(bow ? FigureAction::BowDraw : FigureAction::None, bow ? kBowDrawSeconds : 0);
  } else if (action_ == FigureAction::BowDraw && actionTime_ >= actionSeconds_) {
    // Set directly, not through StartAction: the timer runs on, so the weight stays full and
    // nothing fades between draw and aim.
    action_ = FigureAction::BowAim;
  } else if (bow && (action_ == FigureAction::None || action_ == FigureAction::Hit)) {
    // Aiming cuts a flinch short, but a strike plays out first.
    StartAction(FigureAction::BowDraw, kBowDrawSeconds);
  }
}

void FigureMotion::Strike(bool heavy, float seconds) {
  if (state_ == BodyState::Death || rig_ == FigureRig::Horse) return;
  // The minimum also keeps the divisor in actionWeight above zero.
  StartAction(heavy ? FigureAction::HeavyStrike : FigureAction::Strike, std::max(seconds, 0.25f));
}

void FigureMotion::Hit() {
  if (state_ == BodyState::Death || rig_ == FigureRig::Horse) return;
  // A flinch restarts a flinch but never interrupts a strike or the bow.
  if (action_ == FigureAction::None || action_ == FigureAction::Hit) StartAction(FigureAction::Hit, kHitSeconds);
}

void FigureMotion::Loose() {
  if (state_ == BodyState::Death || rig_ == FigureRig::Horse) return;
  StartAction(FigureAction::BowLoose, kLooseSeconds);
}

float FigureMotion::stateWeight() const { return fade_; }

float FigureMotion::actionProgress() const {
  if (action_ == FigureAction::BowAim) return 1;
  return actionSeconds_ > 0 ? Clamp01(actionTime_ / actionSeconds_) : 0;
}

float FigureMotion::actionWeight() const {
  if (action_ == FigureAction::None) return 0;
  const float in = Clamp01(actionTime_ / 0.06f);
  if (Holds(action_) || action_ == FigureAction::BowLoose) return in;
  // Falls over the last 18%: a 0.5 s strike starts to let go at 0.41 s. Bow actions skip this and
  // rely on the fade StartAction sets up.
  const float out = Clamp01((actionSeconds_ - actionTime_) / (actionSeconds_ * 0.18f));
  return std::min(in, out);
}

Pose FigureMotion::Evaluate(bool shambling) const {
  Pose pose = BodyPose(rig_, state_, clock_, shambling);
  if (fade_ < 1) pose = BlendPoses(BodyPose(rig_, previous_, previousClock_, shambling), pose, fade_, nullptr, rig_);
  if (rig_ == FigureRig::Horse || state_ == BodyState::Death) return pose;
  if (state_ != BodyState::Climb && state_ != BodyState::Swim) HoldWeapon(pose, grip_);
  if (fadingWeight_ > 0)
    pose = BlendPoses(pose, ActionPose(fading_, grip_, fadingProgress_), fadingWeight_, ActionBones, rig_);
  // Laid over the outgoing action, so the new one covers it as its weight rises.
  if (const float weight = actionWeight(); weight > 0)
    pose = BlendPoses(pose, ActionPose(action_, grip_, actionProgress()), weight, ActionBones, rig_);
  return pose;
}

}  // namespace torvu
