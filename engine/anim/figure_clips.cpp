/*
 * Computes poses from formulas and key angles instead of stored animation data. BodyPose gives the
 * whole body for a state, ActionPose the spine and arms for an action, and HoldWeapon bends a
 * forearm of a finished pose. Nothing is remembered between calls: the same state and clock give
 * the same pose. Gaits read the clock's cycle, where 1 is a full stride of both legs, while the
 * other moving clips read its time in seconds. A clip sets only the bones it moves and leaves the
 * rest as a new Pose has them.
 */
#include "engine/anim/figure_clips.h"

#include <algorithm>
#include <cmath>

namespace torvu {

namespace {
constexpr float kTau = 6.2831853f;

// Angles are in degrees. For a limb that hangs down, negative x swings it forward and positive x
// back, so knees bend with positive and elbows with negative values. Negative z spreads a left
// limb outwards, positive z a right one.
Quaternion E(float x, float y = 0, float z = 0) { return Quaternion::Euler({x, y, z}); }
Quaternion E(Vector3 degrees) { return Quaternion::Euler(degrees); }
float Wave(float cycle, float offset = 0) { return std::sin(kTau * (cycle + offset)); }
// Keeps only the upper half of the cosine: 1 at cycle 0, falling to 0 at 0.25 and staying there
// until 0.75, so a knee bends for half the stride and rests for the other.
float Lift(float cycle, float offset = 0) { return std::max(0.0f, std::cos(kTau * (cycle + offset))); }
// Eases in and out: 0.25 gives about 0.16 and 0.5 gives 0.5. The clamp makes a clip that has run
// past its end hold its last pose.
float Smooth(float t) {
  t = Clamp01(t);
  return t * t * (3 - 2 * t);
}

void StandArms(Pose& p) {
  p.turn[kUpperArmL] = E(0, 0, -6);
  p.turn[kUpperArmR] = E(0, 0, 6);
  p.turn[kLowerArmL] = p.turn[kLowerArmR] = E(-8);
}

// Legs and arms swinging through a stride; `swing` and `knee` in degrees.
void Stride(Pose& p, float cycle, float swing, float knee, float arms, float elbows, float lean) {
  // Walking has swing 25 and knee 30. At cycle 0 the thighs pass each other and the left shin,
  // coming forward, bends 38 degrees against the right's 8. At 0.25 the left thigh is 25 forward,
  // the right 25 back, and both shins are at 8. Each arm swings against the leg on its side.
  const float s = Wave(cycle);
  p.turn[kThighL] = E(-lean * 0.3f - swing * s);
  p.turn[kThighR] = E(-lean * 0.3f + swing * s);
  p.turn[kShinL] = E(8 + knee * Lift(cycle));
  p.turn[kShinR] = E(8 + knee * Lift(cycle, 0.5f));
  p.turn[kFootL] = E(-0.2f * knee * Lift(cycle));
  p.turn[kFootR] = E(-0.2f * knee * Lift(cycle, 0.5f));
  p.turn[kUpperArmL] = E(arms * s, 0, -7);
  p.turn[kUpperArmR] = E(-arms * s, 0, 7);
  p.turn[kLowerArmL] = p.turn[kLowerArmR] = E(-elbows);
  p.turn[kHips] = E(0, 5 * s, 0);
  // Spine and chest turn against the hips: 5 - 4 - 4 leaves the shoulders 3 degrees the other way.
  p.turn[kSpine] = E(lean, -4 * s, 0);
  p.turn[kChest] = E(lean * 0.3f, -4 * s, 0);
  // Takes back most of the lean so that the face stays up: running leans 12 + 3.6 and the neck
  // returns 9.6.
  p.turn[kNeck] = E(-lean * 0.8f);
}

void Idle(Pose& p, float time) {
  const float breath = Wave(time / 3.5f);
  // The upper arms are set again below with the breath added, so this must come first; its bent
  // forearms are what remains.
  StandArms(p);
  p.turn[kChest] = E(1.5f * breath);
  p.turn[kHead] = E(-breath, 4 * Wave(time / 7.0f), 0);
  p.turn[kUpperArmL] = E(0, 0, -6 - breath);
  p.turn[kUpperArmR] = E(0, 0, 6 + breath);
  p.rootShift = {0.01f * breath, 0, 0};
}

void Crouch(Pose& p, float cycle, bool walking) {
  p.rootShift = {0, -0.38f, 0};
  // The bends of the torso nearly cancel, 25 + 10 - 22 - 12 = 1, so the figure looks ahead while
  // its back is bowed.
  p.turn[kSpine] = E(25);
  p.turn[kChest] = E(10);
  p.turn[kNeck] = E(-22);
  p.turn[kHead] = E(-12);
  const float swing = walking ? 18 * Wave(cycle) : 0;
  const float kneeL = walking ? 15 * Lift(cycle) : 0, kneeR = walking ? 15 * Lift(cycle, 0.5f) : 0;
  p.turn[kThighL] = E(-75 - swing, 0, -6);
  p.turn[kThighR] = E(-75 + swing, 0, 6);
  p.turn[kShinL] = E(110 + kneeL);
  p.turn[kShinR] = E(110 + kneeR);
  // Thigh, shin and foot add up to zero, -75 + 110 - 35, which keeps the soles flat when standing
  // still. Change one and the others must follow.
  p.turn[kFootL] = p.turn[kFootR] = E(-35);
  p.turn[kUpperArmL] = E(-25 + (walking ? 10 * Wave(cycle) : 0), 0, -10);
  p.turn[kUpperArmR] = E(-25 - (walking ? 10 * Wave(cycle) : 0), 0, 10);
  p.turn[kLowerArmL] = p.turn[kLowerArmR] = E(-35);
}

void Jump(Pose& p) {
  p.turn[kSpine] = E(8);
  p.turn[kThighL] = E(-55);
  p.turn[kShinL] = E(85);
  p.turn[kThighR] = E(-15);
  p.turn[kShinR] = E(45);
  p.turn[kUpperArmL] = E(-45, 0, -35);
  p.turn[kUpperArmR] = E(-45, 0, 35);
  p.turn[kLowerArmL] = p.turn[kLowerArmR] = E(-30);
}

void Climb(Pose& p, float time) {
  // Runs on time, one round in about 1.1 seconds, whatever the climbing speed. The right arm
  // reaches highest as the left knee does, and the other way round.
  const float a = Wave(time * 0.9f);
  p.turn[kUpperArmL] = E(-160 + 25 * a, 0, -8);
  p.turn[kUpperArmR] = E(-160 - 25 * a, 0, 8);
  p.turn[kLowerArmL] = E(-25 - 20 * a);
  p.turn[kLowerArmR] = E(-25 + 20 * a);
  p.turn[kThighL] = E(-45 - 30 * a);
  p.turn[kThighR] = E(-45 + 30 * a);
  p.turn[kShinL] = E(75 + 25 * a);
  p.turn[kShinR] = E(75 - 25 * a);
  p.turn[kNeck] = E(-15);
}

void Swim(Pose& p, float time) {
  const float a = Wave(time * 0.8f);
  p.rootShift = {0, 0.25f, 0};
  // Turning the hips tips the whole body forward by 72; neck and head bend back 70 of that, so the
  // face looks ahead.
  p.turn[kHips] = E(72);
  p.turn[kNeck] = E(-45);
  p.turn[kHead] = E(-25);
  p.turn[kUpperArmL] = E(-150 + 40 * a, 0, -30 - 30 * a);
  p.turn[kUpperArmR] = E(-150 + 40 * a, 0, 30 + 30 * a);
  p.turn[kLowerArmL] = p.turn[kLowerArmR] = E(-20 - 20 * a);
  p.turn[kThighL] = E(20 * a);
  p.turn[kThighR] = E(-20 * a);
  p.turn[kShinL] = E(20 + 15 * a);
  p.turn[kShinR] = E(20 - 15 * a);
  p.turn[kFootL] = p.turn[kFootR] = E(50);
}

// Seated astride: the hips drop onto the saddle, the legs hang either side.
void Ride(Pose& p, float time) {
  p.rootShift = {0, -0.86f + 0.02f * Wave(time * 1.5f), 0};
  p.turn[kSpine] = E(6);
  p.turn[kThighL] = E(-72, 0, -26);
  p.turn[kThighR] = E(-72, 0, 26);
  // Nearly undoes the thigh's 72 forward, so the shins hang almost straight down.
  p.turn[kShinL] = E(78);
  p.turn[kShinR] = E(78);
  p.turn[kFootL] = p.turn[kFootR] = E(-15);
  p.turn[kUpperArmL] = E(-30, 0, -10);
  p.turn[kUpperArmR] = E(-30, 0, 10);
  p.turn[kLowerArmL] = p.turn[kLowerArmR] = E(-45);
}

// Knees buckle, the body topples backwards and lies still.
void Death(Pose& p, float time) {
  // k goes from 0 to 1 in 0.9 seconds and stays there, while buckle rises and returns to 0 in the
  // same time. Halfway the hips are tipped 43 back and the left knee is bent 75; at the end they
  // are at 86 and 5, and the body lies still.
  const float k = Smooth(time / 0.9f);
  const float buckle = std::sin(3.14159265f * Clamp01(time / 0.9f));
  p.rootShift = {0, -0.8f * k, -0.35f * k};
  p.turn[kHips] = E(-86 * k);
  p.turn[kSpine] = E(-6 * k);
  p.turn[kNeck] = E(-15 * k);
  p.turn[kHead] = E(0, 0, 20 * k);
  p.turn[kThighL] = E(-40 * buckle, 0, -8 * k);
  p.turn[kThighR] = E(-30 * buckle, 0, 10 * k);
  p.turn[kShinL] = E(70 * buckle + 5);
  p.turn[kShinR] = E(60 * buckle + 5);
  p.turn[kUpperArmL] = E(-40 * k, 0, -75 * k);
  p.turn[kUpperArmR] = E(-30 * k, 0, 80 * k);
  p.turn[kLowerArmL] = E(-30 * k);
  p.turn[kLowerArmR] = E(-20 * k);
}

// Zombies walk with their arms out before them and their heads lolling.
void Shamble(Pose& p, float cycle) {
  const float a = Wave(cycle);
  p.turn[kUpperArmL] = E(-78 + 6 * a, 0, -4);
  p.turn[kUpperArmR] = E(-74 - 6 * a, 0, 4);
  p.turn[kLowerArmL] = p.turn[kLowerArmR] = E(-12);
  // Added to the spine the gait has set, where the arms and head are replaced, so the gait must be
  // posed first.
  p.turn[kSpine] = p.turn[kSpine] * E(10);
  p.turn[kHead] = E(8, 0, 14);
}

// A horse's legs through a gait: each leg's place in the cycle, how far it swings and lifts.
struct Gait {
  // Places are fractions of the cycle. Swing, lift and pitch are degrees; bob is a height.
  float foreL, foreR, hindL, hindR;
  float swing, lift, bob, pitch;
};

void HorseLegs(Pose& p, float cycle, const Gait& g) {
  auto leg = [&](int thigh, float offset, float lift) {
    p.turn[thigh] = E(-g.swing * Wave(cycle, offset));
    // The quarter offset bends the lower leg only while the leg is behind the vertical, most at
    // its farthest back, and leaves it straight in front. The lower leg must be numbered right
    // after its thigh.
    p.turn[thigh + 1] = E(lift * Lift(cycle, offset + 0.25f));
  };
  leg(kForeThighL, g.foreL, g.lift);
  leg(kForeThighR, g.foreR, g.lift);
  leg(kHindThighL, g.hindL, g.lift * 0.7f);
  leg(kHindThighR, g.hindR, g.lift * 0.7f);
  // The absolute value makes four rises a cycle and keeps the body from sinking below its standing
  // height.
  p.rootShift = {0, g.bob * std::abs(Wave(cycle * 2)), 0};
  p.turn[kBarrel] = E(g.pitch * Wave(cycle));
  p.turn[kHorseNeck] = E(-g.pitch * 1.5f * Wave(cycle, 0.1f));
  p.turn[kTail] = E(25 + g.pitch * 3 * Wave(cycle, 0.3f));
}

void HorseStand(Pose& p, float time) {
  // Breath, nod, look and tail have periods of 4, 6, 9 and 3 seconds, so the whole stance repeats
  // only after 36.
  const float breath = Wave(time / 4.0f);
  p.turn[kHorseNeck] = E(3 * breath);
  p.turn[kHorseHead] = E(2 * Wave(time / 6.0f), 6 * Wave(time / 9.0f), 0);
  p.turn[kTail] = E(18, 0, 8 * Wave(time / 3.0f));
}

Pose HorsePose(BodyState state, ClipClock clock) {
  Pose p;
  // Walking puts the four legs a quarter cycle apart. Trotting moves diagonal pairs together, left
  // fore with right hind. Galloping nearly pairs the two hind legs, then the two fore legs, 0.1
  // apart within a pair.
  switch (state) {
    case BodyState::Walk: HorseLegs(p, clock.cycle, {0.25f, 0.75f, 0.0f, 0.5f, 20, 35, 0.015f, 1.5f}); break;
    case BodyState::Trot: HorseLegs(p, clock.cycle, {0.0f, 0.5f, 0.5f, 0.0f, 28, 55, 0.04f, 2}); break;
    case BodyState::Gallop: HorseLegs(p, clock.cycle, {0.45f, 0.55f, 0.0f, 0.1f, 42, 70, 0.08f, 6}); break;
    case BodyState::Death:
      p.rootShift = {0, -0.6f * Smooth(clock.time / 1.2f), 0};
      p.turn[kBarrel] = E(0, 0, 80 * Smooth(clock.time / 1.2f));
      break;
    // States meant for people, such as Run or Jump, leave the horse standing.
    default: HorseStand(p, clock.time); break;
  }
  return p;
}

// The upper body at the key moments of an action, in degrees per bone.
struct ArmKey {
  Vector3 spine, chest, upperL, lowerL, upperR, lowerR;
};

// Blends the angles themselves, so an arm going from -150 to -70 passes through -110; a blend of
// rotations could take another way round.
ArmKey Mix(const ArmKey& a, const ArmKey& b, float t) {
  auto m = [t](Vector3 p, Vector3 q) { return Vector3::Lerp(p, q, t); };
  return {m(a.spine, b.spine), m(a.chest, b.chest), m(a.upperL, b.upperL),
          m(a.lowerL, b.lowerL), m(a.upperR, b.upperR), m(a.lowerR, b.lowerR)};
}

Pose FromKey(const ArmKey& k) {
  Pose p;
  p.turn[kSpine] = E(k.spine);
  p.turn[kChest] = E(k.chest);
  p.turn[kUpperArmL] = E(k.upperL);
  p.turn[kLowerArmL] = E(k.lowerL);
  p.turn[kUpperArmR] = E(k.upperR);
  p.turn[kLowerArmR] = E(k.lowerR);
  return p;
}

// Strikes start and end here and a flinch returns to it, so these actions leave and rejoin the
// same pose.
constexpr ArmKey kReady{{0, 0, 0}, {0, 0, 0}, {0, 0, -6}, {-8, 0, 0}, {-15, 0, 6}, {-45, 0, 0}};

struct StrikeKeys {
  ArmKey windup, follow;
};

// Each row reads spine, chest, left upper and lower arm, right upper and lower arm, with the
// wind-up first and the follow-through second.
StrikeKeys KeysFor(Grip grip) {
  switch (grip) {
    case Grip::Sword:  // a slash from high on the right to low on the left
      return {{{-5, 0, 0}, {0, 35, 0}, {-20, 0, -10}, {-30, 0, 0}, {-150, 0, 25}, {-50, 0, 0}},
              {{12, 0, 0}, {0, -40, 0}, {-10, 0, -15}, {-20, 0, 0}, {-70, 0, -35}, {-10, 0, 0}}};
    case Grip::Axe:  // a chop down and across
      return {{{-10, 0, 0}, {0, 20, 0}, {-20, 0, -10}, {-30, 0, 0}, {-170, 0, 10}, {-80, 0, 0}},
              {{22, 0, 0}, {0, -20, 0}, {-10, 0, -10}, {-20, 0, 0}, {-45, 0, -15}, {-10, 0, 0}}};
    case Grip::Club:  // a wide swing from the side
      return {{{0, 0, 0}, {0, 55, 0}, {-30, 0, -20}, {-40, 0, 0}, {-95, 0, 45}, {-25, 0, 0}},
              {{8, 0, 0}, {0, -55, 0}, {-10, 0, -10}, {-20, 0, 0}, {-85, 0, -20}, {-15, 0, 0}}};
    case Grip::Mace:  // straight down from overhead
      return {{{-12, 0, 0}, {-5, 10, 0}, {-25, 0, -10}, {-40, 0, 0}, {-178, 0, 0}, {-100, 0, 0}},
              {{25, 0, 0}, {10, -5, 0}, {-10, 0, -10}, {-20, 0, 0}, {-45, 0, 0}, {-5, 0, 0}}};
    case Grip::Hammer:  // both hands, over the head and down
      return {{{-15, 0, 0}, {-5, 0, 0}, {-170, 0, 15}, {-60, 0, 0}, {-170, 0, -15}, {-60, 0, 0}},
              {{30, 0, 0}, {10, 0, 0}, {-55, 0, 20}, {-10, 0, 0}, {-55, 0, -20}, {-10, 0, 0}}};
    case Grip::Spear:  // a thrust
      return {{{-5, 0, 0}, {0, 30, 0}, {-30, 0, -10}, {-40, 0, 0}, {-60, 0, 20}, {-110, 0, 0}},
              {{12, 0, 0}, {0, -15, 0}, {-20, 0, -10}, {-20, 0, 0}, {-92, 0, 0}, {0, 0, 0}}};
    // Also taken for an empty hand and for a bow.
    default:  // a punch
      return {{{0, 0, 0}, {0, 30, 0}, {-40, 0, -10}, {-110, 0, 0}, {-50, 0, 15}, {-125, 0, 0}},
              {{8, 0, 0}, {0, -30, 0}, {-50, 0, -10}, {-110, 0, 0}, {-90, 0, 0}, {-5, 0, 0}}};
  }
}

// Both hands over the head and a full-bodied blow, whatever is held.
constexpr StrikeKeys kHeavy{{{-22, 0, 0}, {-5, 15, 0}, {-185, 0, 12}, {-70, 0, 0}, {-185, 0, -12}, {-70, 0, 0}},
                            {{36, 0, 0}, {12, -10, 0}, {-40, 0, 18}, {-5, 0, 0}, {-40, 0, -18}, {-5, 0, 0}}};

// Expects 0 < windupEnd < blowEnd < 1, since each stretch is divided by its own length. With a
// sword, 0.35 and 0.55, u = 0.45 is halfway through the blow, and the right upper arm is at -110,
// between -150 and -70. Neighbouring stretches share a key, so there is no jump between them.
ArmKey StrikeAt(const StrikeKeys& keys, float u, float windupEnd, float blowEnd) {
  if (u < windupEnd) return Mix(kReady, keys.windup, Smooth(u / windupEnd));
  if (u < blowEnd) return Mix(keys.windup, keys.follow, Smooth((u - windupEnd) / (blowEnd - windupEnd)));
  return Mix(keys.follow, kReady, Smooth((u - blowEnd) / (1 - blowEnd)));
}

// The bow in the left fist held out at the target, the string hand at the cheek.
constexpr ArmKey kBowNocked{{0, 0, 0}, {0, -25, 0}, {-88, 25, 0}, {0, 0, 0}, {-88, 30, 0}, {-25, 0, 0}};
// Nocked, drawn and loosed differ only in the right arm, so the bow arm stays steady on the
// target.
constexpr ArmKey kBowDrawn{{0, 0, 0}, {0, -25, 0}, {-88, 25, 0}, {0, 0, 0}, {-88, 45, 0}, {-150, 0, 0}};
constexpr ArmKey kBowLoosed{{0, 0, 0}, {0, -25, 0}, {-88, 25, 0}, {0, 0, 0}, {-80, 75, 0}, {-70, 0, 0}};
constexpr ArmKey kFlinch{{-12, 0, 0}, {-8, 0, 0}, {-35, 0, -20}, {-60, 0, 0}, {-35, 0, 20}, {-60, 0, 0}};
}  // namespace

const char* BodyStateName(BodyState state) {
  // Indexed by the value of the state, so the names must follow the order of the enum, and a new
  // state needs its name here.
  static constexpr const char* kNames[] = {"Idle", "Walk", "Run",   "Crouch", "CrouchWalk", "Jump",  "Climb",
                                           "Swim", "Ride", "Death", "Stand",  "Trot",       "Gallop"};
  return kNames[static_cast<int>(state)];
}

const char* FigureActionName(FigureAction action) {
  static constexpr const char* kNames[] = {"None", "Strike", "HeavyStrike", "BowDraw", "BowAim", "BowLoose", "Hit"};
  return kNames[static_cast<int>(action)];
}

// Non-zero exactly for the states whose clips read the cycle. Zero marks the others, so check
// before dividing a distance by it.
float StrideLength(BodyState state) {
  switch (state) {
    case BodyState::Walk: return 1.4f;
    case BodyState::Run: return 2.6f;
    case BodyState::CrouchWalk: return 1.0f;
    case BodyState::Trot: return 2.8f;
    case BodyState::Gallop: return 4.2f;
    default: return 0;
  }
}

Pose BodyPose(FigureRig rig, BodyState state, ClipClock clock, bool shambling) {
  if (rig == FigureRig::Horse) return HorsePose(state, clock);
  Pose p;
  switch (state) {
    case BodyState::Walk: Stride(p, clock.cycle, 25, 30, 20, 12, 0); break;
    case BodyState::Run:
      Stride(p, clock.cycle, 42, 75, 38, 75, 12);
      // The body stays between 0.05 and 0.01 below its standing height and rises twice a cycle,
      // highest when the legs are spread widest.
      p.rootShift = {0, -0.05f + 0.04f * std::abs(Wave(clock.cycle)), 0};
      break;
    case BodyState::Crouch: Crouch(p, clock.cycle, false); break;
    case BodyState::CrouchWalk: Crouch(p, clock.cycle, true); break;
    case BodyState::Jump: Jump(p); break;
    case BodyState::Climb: Climb(p, clock.time); break;
    case BodyState::Swim: Swim(p, clock.time); break;
    case BodyState::Ride: Ride(p, clock.time); break;
    case BodyState::Death: Death(p, clock.time); break;
    default: Idle(p, clock.time); break;
  }
  // Jumping, climbing, swimming, riding and dying need their own arms, which Shamble would
  // replace.
  const bool upright = state == BodyState::Idle || state == BodyState::Walk || state == BodyState::Run ||
                       state == BodyState::Crouch || state == BodyState::CrouchWalk;
  // Standing still has no stride to follow, so the sway runs on time, one round in about 3.3
  // seconds.
  if (shambling && upright) Shamble(p, state == BodyState::Idle ? clock.time * 0.3f : clock.cycle);
  return p;
}

Pose ActionPose(FigureAction action, Grip grip, float u) {
  u = Clamp01(u);
  switch (action) {
    case FigureAction::Strike: return FromKey(StrikeAt(KeysFor(grip), u, 0.35f, 0.55f));
    // The heavy blow ignores the grip, winds up for half the action instead of 0.35 of it, and
    // lands within 0.18 instead of 0.2.
    case FigureAction::HeavyStrike: return FromKey(StrikeAt(kHeavy, u, 0.5f, 0.68f));
    case FigureAction::BowDraw: return FromKey(Mix(kBowNocked, kBowDrawn, Smooth(u)));
    case FigureAction::BowAim: return FromKey(kBowDrawn);
    // The string hand is let go in the first 0.3 of the action; Smooth then holds the loosed pose.
    case FigureAction::BowLoose: return FromKey(Mix(kBowDrawn, kBowLoosed, Smooth(u / 0.3f)));
    // Half a sine wave: ready at 0, the full flinch at 0.5 and ready again at 1.
    case FigureAction::Hit: return FromKey(Mix(kReady, kFlinch, std::sin(3.14159265f * u)));
    default: return FromKey(kReady);
  }
}

// Bends the forearm further from where the clip put it, so the arm's own motion stays: a walking
// forearm at -12 goes to -52 with a sword. Call it once per pose, as a second call would bend it
// again.
void HoldWeapon(Pose& pose, Grip grip) {
  if (grip == Grip::None) return;
  if (grip == Grip::Bow) {
    pose.turn[kLowerArmL] = pose.turn[kLowerArmL] * E(-25);
    return;
  }
  pose.turn[kLowerArmR] = pose.turn[kLowerArmR] * E(-40);
}

}  // namespace torvu
