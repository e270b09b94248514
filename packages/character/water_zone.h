#pragma once
// Marks a trigger volume of water. Its surface is the top of the box collider
// on the same object (or the object's own height when there is none).
#include "engine/core/component.h"

namespace torvu {

class WaterZone final : public Component {
 public:
  float surfaceHeight() const;
};

}  // namespace torvu
