#pragma once
// A follow camera: it keeps behind and above its target at a distance, a
// height and a sideways pan the player can change (the wheel, mouse axes,
// keys), eases towards where it wants to be and turns to look at the target,
// and a bumper keeps it out of the walls behind the target.
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/enum_names.h"
#include "game/camera/camera_bumper.h"
#include "game/camera/camera_control.h"
#include "game/camera/limited_number.h"

namespace torvu {

enum class MovementType { Instant = 0, LinearInterpolation = 1, SphericalLinearInterpolation = 2 };

inline constexpr EnumName<MovementType> kMovementTypeNames[] = {
    {MovementType::Instant, "Instant"},
    {MovementType::LinearInterpolation, "LinearInterpolation"},
    {MovementType::SphericalLinearInterpolation, "SphericalLinearInterpolation"}};
constexpr std::span<const EnumName<MovementType>> EnumNames(MovementType) { return kMovementTypeNames; }

class SmoothCameraAdvanced final : public Component {
 public:
  // Below this squared distance the camera is where it wants to be and rests.
  static constexpr float kAtRest = 9.99999944e-11f;

  Ref<GameObject> ourCameraTransform;  // its own object, taken on first use
  Ref<GameObject> target;
  CameraBumper bumper;
  std::vector<CameraControl> controls;
  Vector3 lookAtOffset;  // in the target's own frame
  MovementType rotationType = MovementType::SphericalLinearInterpolation;
  MovementType translationType = MovementType::SphericalLinearInterpolation;
  LimitedFloat distance{3, 1, 10};
  LimitedFloat height{1, 1, 5};
  LimitedFloat panX{0, -1, 1};
  LimitedFloat panY{0, 0, 2};
  float damping = 5;
  float rotationDamping = 10;

  // The controls a new camera starts with: the wheel for distance, height and
  // the upward pan, the left and right arrows for the sideways pan.
  static std::vector<CameraControl> DefaultControls();

  // The camera of the scene: the one registered, else the first found, else
  // one added to the main camera; null when there is no camera at all.
  static SmoothCameraAdvanced* Instance();
  // The camera's own object (kept out of its bumper's way); null without a camera.
  static GameObject* CameraTransform();
  static GameObject* Target();
  // The bumper never counts the followed object as an obstacle.
  static void SetTarget(GameObject* newTarget);
  // (PanX, PanY, 0); setting moves PanX only.
  static Vector3 RuntimeOffset();
  static void SetRuntimeOffset(Vector3 offset);

  // Follows `argTarget` from under it and frames it by its FramingProp, if it
  // has one. The camera is not destroyed with the target: it stays where it
  // stood, without one.
  void FocusOn(GameObject* argTarget);
  // Frames the current target again.
  void ResetPosition();

  void Awake() override;
  void OnDestroy() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void LateUpdate() override;
  void ApplyControls();
  LimitedFloat* Adjusted(TargetEnum which);
  void UpdateCameraPosition(const Transform& followed);
  GameObject* OwnObject();
  void ChangeTarget(GameObject* newTarget);
  Vector3 Offset() const { return {panX.Current(), panY.Current(), 0}; }

  bool missingTargetReported_ = false;
};

}  // namespace torvu
