#pragma once
// A capsule around `center`: `height` from end to end along `direction`
// (0 x, 1 y, 2 z), with round ends of `radius`. Characters stand in one.
#include "engine/physics/collider.h"

namespace torvu {

class CapsuleCollider final : public Collider {
 public:
  float radius = 0.5f;
  float height = 2;
  int direction = 1;

  ColliderShape Shape() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace torvu
