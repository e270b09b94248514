#pragma once
// Put by a follow camera on the object it has gone under: when that object
// is destroyed, the camera steps out from under it first and stays where it
// stood, so that it does not go with its target.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace torvu {

class SmoothCameraAdvanced;

class FollowedTarget final : public Component {
 public:
  Ref<SmoothCameraAdvanced> camera;

  // The one on `target` for `camera`, added when there is none yet.
  static void Mark(GameObject& target, SmoothCameraAdvanced& camera);

  void OnDestroy() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace torvu
