#pragma once
// Sensitivity and view-distance sliders on a panel of their own.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/slider.h"

namespace torvu {

class SlidersScript final : public Component {
 public:
  Ref<Slider> sensitivitySlider;
  float sensitivityValue = 0;
  Ref<Slider> farSlider;
  float farValue = 0;

  void Initialization();
  void InitSensitivity();
  void InitFOV();
  void OnChangeSensitivity();
  void OnChangeFOV();
  void LoadFOVSettings();

  void OnEnable() override { Initialization(); }
  void VisitFields(FieldVisitor& v) override;
};

// `value` to the nearest whole number, halves to the even neighbour.
int RoundHalfToEven(float value);

}  // namespace torvu
