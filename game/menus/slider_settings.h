#pragma once
// A zoom slider whose smallest value depends on the equipped axe.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/slider.h"

namespace torvu {

class SliderSettings final : public Component {
 public:
  Ref<Slider> slider;
  bool shouldZoom = false;

  void OnChangeFunction();
  void Reset();

  void OnEnable() override;
  void OnDisable() override { Reset(); }
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace torvu
