/*
 * Eases a camera towards a point behind and above its target each frame and turns it to look at
 * the target. LateUpdate applies the player's controls to the limited numbers, then builds the
 * wanted position from them, lets the bumper correct it, and moves and turns the camera. The
 * static functions reach one shared camera through Instance, which finds or adds it on demand.
 * Every change of target runs through ChangeTarget, so the bumper's ignore list stays in step with
 * the target.
 */
#include "game/camera/smooth_camera_advanced.h"

#include "engine/core/component_log.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/graphics/camera.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/camera/camera_math.h"
#include "game/camera/followed_target.h"
#include "game/camera/framing_prop.h"

namespace torvu {

namespace {
Ref<SmoothCameraAdvanced>& Registered() {
  static Ref<SmoothCameraAdvanced> instance;
  return instance;
}

// The height to frame `object` by, from its FramingProp; false without one.
bool FramingHeight(GameObject* object, float* height) {
  // A prop without a renderer still counts as found: the result is true with a height of 0.
  FramingProp* prop = object ? object->GetComponent<FramingProp>() : nullptr;
  if (!prop) return false;
  *height = prop->BoundsHeight();
  return true;
}

// Lerp's factor is clamped because a long frame pushes it past 1: 0.25 s at a damping of 5 gives
// 1.25, which lands on the goal instead of beyond it. A type outside the enumeration moves at
// once, like Instant.
Vector3 Moved(MovementType type, Vector3 from, Vector3 to, float t) {
  switch (type) {
    case MovementType::Instant: return to;
    case MovementType::LinearInterpolation: return Vector3::Lerp(from, to, Clamp01(t));
    case MovementType::SphericalLinearInterpolation: return camera_math::SlerpVector(from, to, t);
  }
  return to;
}

Quaternion Turned(MovementType type, Quaternion from, Quaternion to, float t) {
  switch (type) {
    case MovementType::Instant: return to;
    case MovementType::LinearInterpolation: return camera_math::Nlerp(from, to, t);
    case MovementType::SphericalLinearInterpolation: return camera_math::Slerp(from, to, t);
  }
  return to;
}
}  // namespace

std::vector<CameraControl> SmoothCameraAdvanced::DefaultControls() {
  return {{TargetEnum::Distance, MouseCodeEnum::ScrollWheel, 2},
          {TargetEnum::Height, MouseCodeEnum::ScrollWheel, 1},
          {TargetEnum::PanY, MouseCodeEnum::ScrollWheel, 0.5f},
          {TargetEnum::PanX, KeyCode::LeftArrow, -1},
          {TargetEnum::PanX, KeyCode::RightArrow, 1}};
}

// The kept reference is tried before the engine is asked for, so the search through the world runs
// only while none is registered. A camera found in the scene keeps its own controls; only an added
// one, whose list starts empty, gets the defaults.
SmoothCameraAdvanced* SmoothCameraAdvanced::Instance() {
  Ref<SmoothCameraAdvanced>& instance = Registered();
  if (instance) return instance.get();
  if (!Engine::HasCurrent()) return nullptr;
  if (auto* found = Engine::Get().world().FindObjectOfType<SmoothCameraAdvanced>()) {
    instance = found;
  } else if (Camera* main = Camera::main()) {
    auto* added = main->gameObject()->AddComponent<SmoothCameraAdvanced>();
    added->controls = DefaultControls();
    instance = added;
  }
  return instance.get();
}

GameObject* SmoothCameraAdvanced::CameraTransform() {
  SmoothCameraAdvanced* camera = Instance();
  return camera ? camera->OwnObject() : nullptr;
}

GameObject* SmoothCameraAdvanced::Target() {
  SmoothCameraAdvanced* camera = Instance();
  return camera ? camera->target.get() : nullptr;
}

void SmoothCameraAdvanced::SetTarget(GameObject* newTarget) {
  SmoothCameraAdvanced* camera = Instance();
  if (!camera) {
    Log::Error("SmoothCameraAdvanced: no camera in the scene to follow anything");
    return;
  }
  camera->ChangeTarget(newTarget);
}

Vector3 SmoothCameraAdvanced::RuntimeOffset() {
  SmoothCameraAdvanced* camera = Instance();
  return camera ? camera->Offset() : Vector3{};
}

void SmoothCameraAdvanced::SetRuntimeOffset(Vector3 offset) {
  if (SmoothCameraAdvanced* camera = Instance()) camera->panX.SetCurrent(offset.x);
}

GameObject* SmoothCameraAdvanced::OwnObject() {
  // Runs its body only while the reference is empty, so the ignore entry is added once, whether
  // Awake or CameraTransform comes first.
  if (!ourCameraTransform) {
    ourCameraTransform = gameObject();
    bumper.AddIgnore(gameObject());
  }
  return ourCameraTransform.get();
}

void SmoothCameraAdvanced::ChangeTarget(GameObject* newTarget) {
  // The old target must leave the ignore list before the field is overwritten, as the field is the
  // only record here of which object that was. Clearing the flag lets the loss of the new target
  // be logged again.
  bumper.RemoveIgnore(target.get());
  target = newTarget;
  bumper.AddIgnore(newTarget);
  missingTargetReported_ = false;
}

// Unlike SetTarget, this also parents the camera to the target. Without a FramingProp it stops
// after that, and look offset, height, distance and pans keep their values.
void SmoothCameraAdvanced::FocusOn(GameObject* argTarget) {
  if (!argTarget) {
    LogError(this, "nothing to focus on; following " +
                       std::string(target ? "'" + target->name + "' still" : "nothing"));
    return;
  }
  ChangeTarget(argTarget);
  transform().SetParent(&argTarget->transform());
  FollowedTarget::Mark(*argTarget, *this);  // the camera outlives its target
  float h = 0;
  if (!FramingHeight(argTarget, &h)) return;
  lookAtOffset = {0, h, 0};
  // SetCurrent clamps to the limits. With the default ones a target 1.8 high gives height 2.3 and
  // distance 2.8, one 6 high gives height 5 (from 6.5) and distance 7, and one of height 0 gives 1
  // for both.
  height.SetCurrent(h + 0.5f);
  distance.SetCurrent(h + 1);
  panY.SetCurrent(0);
  panX.SetCurrent(0);
}

void SmoothCameraAdvanced::ResetPosition() {
  GameObject* followed = target.get();
  if (!followed) {
    LogError(this, "no target to frame");
    return;
  }
  float h = 0;
  if (!FramingHeight(followed, &h)) return;
  // Only the look offset and the sideways pan are set here; height, distance and the upward pan
  // stay as the player left them.
  lookAtOffset = {0, h, 0};
  panX.SetCurrent(0);
}

void SmoothCameraAdvanced::Awake() {
  OwnObject();
  if (GameObject* followed = target.get()) FocusOn(followed);
}

void SmoothCameraAdvanced::OnDestroy() {
  // Another camera's destruction must not clear the registration, so only the registered one does.
  if (Registered().get() == this) Registered() = nullptr;
}

void SmoothCameraAdvanced::LateUpdate() {
  // Comes before the target check, so input still changes the numbers while there is no target,
  // and input of this frame already counts in this frame's position.
  ApplyControls();
  GameObject* followed = target.get();
  if (!followed) {
    // Logged once per loss: the flag stays set until a target is seen again or ChangeTarget clears
    // it.
    if (!missingTargetReported_) LogError(this, "no target to follow; the camera stays where it is");
    missingTargetReported_ = true;
    return;
  }
  missingTargetReported_ = false;
  UpdateCameraPosition(followed->transform());
}

LimitedFloat* SmoothCameraAdvanced::Adjusted(TargetEnum which) {
  switch (which) {
    case TargetEnum::Height: return &height;
    case TargetEnum::Distance: return &distance;
    case TargetEnum::PanX: return &panX;
    case TargetEnum::PanY: return &panY;
    case TargetEnum::Pivot: break;
  }
  return nullptr;
}

void SmoothCameraAdvanced::ApplyControls() {
  for (const CameraControl& control : controls) {
    float value = control.Value();
    if (value == 0) continue;
    // Each step is clamped on its own, so list order matters at a limit. With steps of -1 then +1
    // and limits of -1 to 1, a panX of -1 stays at -1 and ends at 0, while a panX of 1 drops to 0
    // and returns to 1.
    if (LimitedFloat* adjusted = Adjusted(control.target)) *adjusted = *adjusted + value;
  }
}

void SmoothCameraAdvanced::UpdateCameraPosition(const Transform& followed) {
  Transform& own = transform();
  // In the target's own frame, so the camera swings round as the target turns. The default numbers
  // give (0, 1, -3): one up and three behind.
  Vector3 wanted = followed.TransformPoint({panX.Current(), height.Current(), -distance.Current()});
  if ((wanted - own.position()).sqrMagnitude() < kAtRest) return;
  float dt = Time::deltaTime();
  wanted = bumper.UpdatePosition(followed, own, wanted, dt * damping);
  own.SetPosition(Moved(translationType, own.position(), wanted, dt * damping));
  // panX is in both this point and the wanted position, so a sideways pan shifts the view rather
  // than turning it round the target; panY raises only this point. The direction is taken after
  // SetPosition, so it fits where the camera now stands.
  Vector3 lookAt = followed.TransformPoint(lookAtOffset + Offset());
  Quaternion desired = camera_math::LookRotation(lookAt - own.position(), followed.up());
  own.SetRotation(Turned(rotationType, own.rotation(), desired, dt * rotationDamping));
}

void SmoothCameraAdvanced::VisitFields(FieldVisitor& v) {
  v.Field("target", target);
  v.Field("bumper", bumper);
  v.Field("controls", controls);
  v.Field("lookAtOffset", lookAtOffset);
  v.Field("rotationType", rotationType);
  v.Field("translationType", translationType);
  v.Field("distance", distance);
  v.Field("height", height);
  v.Field("panX", panX);
  v.Field("panY", panY);
  v.Field("damping", damping);
  v.Field("rotationDamping", rotationDamping);
}

TORVU_COMPONENT(SmoothCameraAdvanced) {
  type.Op("FocusOn", &SmoothCameraAdvanced::FocusOn);
  type.Op("ResetPosition", &SmoothCameraAdvanced::ResetPosition);
}

}  // namespace torvu
