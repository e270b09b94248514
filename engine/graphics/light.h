#pragma once
// A directional light, like the sun: it shines along its transform's forward.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace torvu {

class Light final : public Component {
 public:
  Color color = Color::white();
  float intensity = 1;
  // Light that reaches every surface, whichever way it faces, as a share of `color`.
  float ambient = 0.35f;

  // The light the world is drawn with: the first active, enabled one; null when there is none.
  static Light* main();
  // The way the light travels, in world space.
  Vector3 direction() const;

  void VisitFields(FieldVisitor& v) override;
};

}  // namespace torvu
