#pragma once
// A ball of `radius` around `center`; its object's largest scale scales it.
#include "engine/physics/collider.h"

namespace torvu {

class SphereCollider final : public Collider {
 public:
  float radius = 0.5f;

  ColliderShape Shape() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace torvu
