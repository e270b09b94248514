#pragma once
// Turns its object in its own frame by fixed angles every frame.
#include "engine/core/component.h"

namespace torvu {

class Rotator2 final : public Component {
 public:
  float x = 0, y = 0, z = 0;  // degrees per frame

  void VisitFields(FieldVisitor& v) override;

 private:
  void Update() override;
};

}  // namespace torvu
