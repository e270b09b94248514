#pragma once
// Turns its object (a camera) to face another once everything has moved this frame.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace torvu {

class CameraLookAt final : public Component {
 public:
  Ref<GameObject> obj;

  void VisitFields(FieldVisitor& v) override;

 private:
  void LateUpdate() override;
};

}  // namespace torvu
