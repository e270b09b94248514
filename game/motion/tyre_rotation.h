#pragma once
// Spins a wheel in its own frame by a fixed amount every frame.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace torvu {

class TyreRotation final : public Component {
 public:
  Vector3 rotationVector{1, 0, 0};
  float speed = 0;  // degrees per frame along rotationVector

  void VisitFields(FieldVisitor& v) override;

 private:
  void Update() override;
};

}  // namespace torvu
