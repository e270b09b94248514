#pragma once
// A box of `size` around `center`, turned and scaled with its object.
#include "engine/physics/collider.h"

namespace torvu {

class BoxCollider final : public Collider {
 public:
  Vector3 size = Vector3::one();

  ColliderShape Shape() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace torvu
