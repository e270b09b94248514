#pragma once
// Turns an object with one finger dragged across the control it sits on (a
// model on a display stand): left and right spin it about the world's up,
// up and down tip it about the world's forward. A second finger is ignored
// while the first is down.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace torvu {

class RotateObject final : public Component {
 public:
  Ref<GameObject> whatToRotate;
  float smoothing = 1;  // larger turns slower: radians per frame are the drag's direction over it
  Vector2 origin;       // where the finger went down
  Vector2 direction;    // unit vector from there to the finger, y up
  bool touched = false;
  int pointerID = 0;

  void SetWhatToRotate(GameObject* obj) { whatToRotate = obj; }

  void Awake() override;
  bool WantsPointer() const override { return true; }
  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void Turn();
  bool reported_ = false;
};

}  // namespace torvu
