#pragma once
// An orbit camera that circles a point and turns with a drag: the touch
// layer's "Mouse X" and "Mouse Y" spin it, "Mouse ScrollWheel" moves it in and
// out, and the spin dies away. Used by the menus' display models.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace torvu {

class DragMouseOrbit final : public Component {
 public:
  Ref<GameObject> targetToLook;  // nothing happens while it is unset
  float distance = 5;
  float xSpeed = 120;
  float ySpeed = 120;
  float yMinLimit = -20;  // degrees
  float yMaxLimit = 80;
  float distanceMin = 0.5f;
  float distanceMax = 15;
  float smoothTime = 2;  // per second
  float rotationYAxis = 0;  // degrees, from the object's rotation at start
  float rotationXAxis = 0;
  float velocityX = 0;  // degrees per frame
  float velocityY = 0;

  void SetTarget(GameObject* target) { targetToLook = target; }
  // Wraps an angle below -360 or above 360 once, then clamps it to [min, max].
  static float ClampAngle(float angle, float min, float max);

  void Start() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void LateUpdate() override;
  // The camera's distance after an obstacle between the target and it.
  float DistanceClearOfObstacles(Vector3 target) const;
};

}  // namespace torvu
