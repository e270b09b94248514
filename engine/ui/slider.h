#pragma once
// A value between minValue and maxValue, set by dragging along the slider's rect.
#include "engine/scene/bindings.h"
#include "engine/scene/enum_names.h"
#include "engine/ui/selectable.h"

namespace torvu {

class RectTransform;

class Slider final : public Selectable {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Direction direction = Direction::LeftToRight;
  // Optional parts kept in step with the value: the fill is anchored from the
  // start up to the value, the handle at the value.
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Bindings onValueChanged;  // sends the new value to dynamic bindings

  // The value within the range (rounded when wholeNumbers), even after the
  // range has changed under it.
  float value() const { return Constrained(value_); }
  float normalizedValue() const;
  // Keeps the value in range and, when it changed, sends onValueChanged.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  void SetNormalizedValue(float normalized);

  void OnEnable() override;
  void LateUpdate() override { UpdateVisuals(); }
  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  // A selected slider that lies across moves a tenth of its range (one whole
  // number at least) for each push sideways.
  bool OnNavigateSideways(int direction) override;
  void VisitFields(FieldVisitor& v) override;

 private:
  float Constrained(float value) const;
  void Set(float value, bool notify);
  void SetFromPointer(Vector2 position);
  void UpdateVisuals();
  float value_ = 0;
};

inline constexpr EnumName<Slider::Direction> kSliderDirectionNames[] = {
    {Slider::Direction::LeftToRight, "LeftToRight"},
    {Slider::Direction::RightToLeft, "RightToLeft"},
    {Slider::Direction::BottomToTop, "BottomToTop"},
    {Slider::Direction::TopToBottom, "TopToBottom"},
};
constexpr std::span<const EnumName<Slider::Direction>> EnumNames(Slider::Direction) { return kSliderDirectionNames; }

}  // namespace torvu
