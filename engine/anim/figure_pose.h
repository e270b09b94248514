#pragma once
// The bones of the two kinds of figure (a person and a horse), a pose of
// them (each bone's turn from its rest, and how far the root moves), the
// blend of two poses, and where every bone ends up. Plain maths: no drawing,
// so poses can be checked and used without a window.
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "engine/core/math.h"
#include "engine/scene/enum_names.h"

namespace torvu {

enum class FigureRig { Human, Horse };

inline constexpr EnumName<FigureRig> kFigureRigNames[] = {{FigureRig::Human, "human"}, {FigureRig::Horse, "horse"}};
constexpr std::span<const EnumName<FigureRig>> EnumNames(FigureRig) { return kFigureRigNames; }

// A person's bones, parents before children. Left is the figure's own left (-x).
enum HumanBone : int {
  kHips, kSpine, kChest, kNeck, kHead,
  kUpperArmL, kLowerArmL, kHandL, kUpperArmR, kLowerArmR, kHandR,
  kThighL, kShinL, kFootL, kThighR, kShinR, kFootR,
  kHumanBoneCount
};

// A horse's bones, parents before children.
enum HorseBone : int {
  kBarrel, kHorseNeck, kHorseHead, kTail,
  kForeThighL, kForeShinL, kForeThighR, kForeShinR,
  kHindThighL, kHindShinL, kHindThighR, kHindShinR,
  kHorseBoneCount
};

inline constexpr int kMaxBones = kHumanBoneCount;

struct BoneRest {
  int parent;      // -1 for the root
  Vector3 offset;  // from the parent's origin (the figure's feet for the root), at rest
};

// The rest skeleton of a rig, in metres, for a figure standing on its origin facing +z.
std::span<const BoneRest> RigBones(FigureRig rig);
int BoneCount(FigureRig rig);
// The bones that an upper-body action (a strike, the bow) moves.
bool IsUpperBody(FigureRig rig, int bone);

struct Pose {
  std::array<Quaternion, kMaxBones> turn{};  // each bone's rotation from rest, in its parent's frame
  Vector3 rootShift;                          // added to the root's rest place
};

// Where a bone is, in the figure's own space.
struct BonePlace {
  Vector3 position;
  Quaternion rotation;
};

// Shortest-path normalised blend of two rotations.
Quaternion BlendTurn(Quaternion from, Quaternion to, float weight);
// `weight` 0 is `from`, 1 is `to`; `mask` (if given) says which bones take part.
Pose BlendPoses(const Pose& from, const Pose& to, float weight, bool (*mask)(FigureRig, int) = nullptr,
                FigureRig rig = FigureRig::Human);
// Every bone's place for `pose`; `places` holds at least BoneCount(rig).
void PlaceBones(FigureRig rig, const Pose& pose, std::span<BonePlace> places);

}  // namespace torvu
