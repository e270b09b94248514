#pragma once
// Keeps a wave enemy's health bar (a UI rect of the enemy's own canvas) on
// screen over this object, above the enemy's head, as the main camera sees
// it; the bar is hidden while the point is behind the camera or off screen.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace torvu {

class RectTransform;

class WorldHealthBar final : public Component {
 public:
  Ref<RectTransform> bar;

  void LateUpdate() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace torvu
