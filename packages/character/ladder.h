#pragma once
// Marks a trigger zone in front of a ladder. The ladder rises `height` metres
// above its object's position; its forward points out of the wall, towards
// where the climber hangs, `standOff` metres in front of it.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace torvu {

class Ladder final : public Component {
 public:
  float height = 3;
  float standOff = 0.45f;

  float topHeight() const;
  // Where a climber's feet go at height `y`.
  Vector3 ClimbPoint(float y) const;
  Vector3 outward() const;

  void VisitFields(FieldVisitor& v) override;
};

}  // namespace torvu
