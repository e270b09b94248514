#include "engine/anim/figure_pose.h"

#include <cmath>

namespace torvu {

namespace {
constexpr BoneRest kHuman[kHumanBoneCount] = {
    {-1, {0, 0.95f, 0}},            // hips
    {kHips, {0, 0.12f, 0}},         // spine
    {kSpine, {0, 0.22f, 0}},        // chest
    {kChest, {0, 0.2f, 0}},         // neck
    {kNeck, {0, 0.08f, 0}},         // head
    {kChest, {-0.21f, 0.15f, 0}},   // upper arm L
    {kUpperArmL, {0, -0.3f, 0}},    // lower arm L
    {kLowerArmL, {0, -0.26f, 0}},   // hand L
    {kChest, {0.21f, 0.15f, 0}},    // upper arm R
    {kUpperArmR, {0, -0.3f, 0}},    // lower arm R
    {kLowerArmR, {0, -0.26f, 0}},   // hand R
    {kHips, {-0.1f, -0.04f, 0}},    // thigh L
    {kThighL, {0, -0.44f, 0}},      // shin L
    {kShinL, {0, -0.43f, 0}},       // foot L
    {kHips, {0.1f, -0.04f, 0}},     // thigh R
    {kThighR, {0, -0.44f, 0}},      // shin R
    {kShinR, {0, -0.43f, 0}},       // foot R
};

constexpr BoneRest kHorse[kHorseBoneCount] = {
    {-1, {0, 1.2f, 0}},                     // barrel
    {kBarrel, {0, 0.18f, 0.72f}},           // neck
    {kHorseNeck, {0, 0.55f, 0.32f}},        // head
    {kBarrel, {0, 0.22f, -0.92f}},          // tail
    {kBarrel, {-0.2f, -0.12f, 0.62f}},      // fore thigh L
    {kForeThighL, {0, -0.52f, 0}},          // fore shin L
    {kBarrel, {0.2f, -0.12f, 0.62f}},       // fore thigh R
    {kForeThighR, {0, -0.52f, 0}},          // fore shin R
    {kBarrel, {-0.2f, -0.08f, -0.65f}},     // hind thigh L
    {kHindThighL, {0, -0.52f, 0}},          // hind shin L
    {kBarrel, {0.2f, -0.08f, -0.65f}},      // hind thigh R
    {kHindThighR, {0, -0.52f, 0}},          // hind shin R
};
}  // namespace

std::span<const BoneRest> RigBones(FigureRig rig) {
  if (rig == FigureRig::Horse) return kHorse;
  return kHuman;
}

int BoneCount(FigureRig rig) { return static_cast<int>(RigBones(rig).size()); }

bool IsUpperBody(FigureRig rig, int bone) {
  if (rig == FigureRig::Horse) return bone == kHorseNeck || bone == kHorseHead;
  return bone >= kSpine && bone <= kHandR;
}

Quaternion BlendTurn(Quaternion a, Quaternion b, float weight) {
  const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  const float sign = dot < 0 ? -1.0f : 1.0f;
  const float u = 1 - weight, v = weight * sign;
  Quaternion q{a.x * u + b.x * v, a.y * u + b.y * v, a.z * u + b.z * v, a.w * u + b.w * v};
  const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  if (length < 1e-6f) return a;
  return {q.x / length, q.y / length, q.z / length, q.w / length};
}

Pose BlendPoses(const Pose& from, const Pose& to, float weight, bool (*mask)(FigureRig, int), FigureRig rig) {
  weight = Clamp01(weight);
  Pose blended = from;
  const int count = BoneCount(rig);
  for (int bone = 0; bone < count; ++bone)
    if (!mask || mask(rig, bone)) blended.turn[bone] = BlendTurn(from.turn[bone], to.turn[bone], weight);
  if (!mask) blended.rootShift = Vector3::Lerp(from.rootShift, to.rootShift, weight);
  return blended;
}

void PlaceBones(FigureRig rig, const Pose& pose, std::span<BonePlace> places) {
  const std::span<const BoneRest> bones = RigBones(rig);
  for (std::size_t i = 0; i < bones.size() && i < places.size(); ++i) {
    const BoneRest& bone = bones[i];
    if (bone.parent < 0) {
      places[i] = {bone.offset + pose.rootShift, pose.turn[i]};
      continue;
    }
    const BonePlace& parent = places[static_cast<std::size_t>(bone.parent)];
    places[i] = {parent.position + parent.rotation * bone.offset, parent.rotation * pose.turn[i]};
  }
}

}  // namespace torvu
