#pragma once
// A route through the level: the positions of the object's children, in
// order, or the `points` given in the object's own space when it has none.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace torvu {

class WaypointPath final : public Component {
 public:
  std::vector<Vector3> points;  // used when the object has no children
  bool loop = false;            // back to the first point after the last

  // The route's points in world space.
  std::vector<Vector3> WorldPoints() const;

  void VisitFields(FieldVisitor& v) override;
};

}  // namespace torvu
