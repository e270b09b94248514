#pragma once
// The figures' movements, made by hand as functions of time: the whole-body
// states (standing, walking, running, crouching, jumping, climbing, swimming,
// riding, falling dead; a horse's stand, walk, trot and gallop) and the
// upper-body actions played over them (a strike for each weapon, the heavy
// strike, drawing, holding and loosing the bow, flinching from a blow).
#include <span>

#include "engine/anim/figure_pose.h"
#include "engine/scene/enum_names.h"

namespace torvu {

enum class BodyState { Idle, Walk, Run, Crouch, CrouchWalk, Jump, Climb, Swim, Ride, Death, Stand, Trot, Gallop };
enum class FigureAction { None, Strike, HeavyStrike, BowDraw, BowAim, BowLoose, Hit };
// What the right hand holds (the bow sits in the left).
enum class Grip { None, Axe, Club, Mace, Sword, Hammer, Spear, Bow };

inline constexpr EnumName<Grip> kGripNames[] = {{Grip::None, "none"},     {Grip::Axe, "axe"},     {Grip::Club, "club"},
                                                {Grip::Mace, "mace"},     {Grip::Sword, "sword"}, {Grip::Hammer, "hammer"},
                                                {Grip::Spear, "spear"},   {Grip::Bow, "bow"}};
constexpr std::span<const EnumName<Grip>> EnumNames(Grip) { return kGripNames; }

const char* BodyStateName(BodyState state);
const char* FigureActionName(FigureAction action);

// Where a looping state is in its cycle: `cycle` counts strides (walking,
// running, a horse's gaits) or seconds (the others); `time` is seconds in the state.
struct ClipClock {
  float time = 0;
  float cycle = 0;
};

// Metres a full stride of the state covers (0: it cycles by time).
float StrideLength(BodyState state);

Pose BodyPose(FigureRig rig, BodyState state, ClipClock clock, bool shambling);
// `progress` runs 0 to 1 through a strike, a loose or a flinch, and through the
// draw; the aim holds.
Pose ActionPose(FigureAction action, Grip grip, float progress);
// The weapon arm's carry while no action plays: a blade held ready, not hanging.
void HoldWeapon(Pose& pose, Grip grip);

}  // namespace torvu
