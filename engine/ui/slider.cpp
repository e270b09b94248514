/*
 * Keeps a number in a range and mirrors it in the anchors of the fill and handle. Pointer,
 * navigation and script changes all end in Set, which constrains the value, updates the parts and
 * then notifies. Reading constrains again, so a range changed later needs no extra call.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component_log.h"
#include "engine/core/game_object.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_layout.h"

namespace torvu {

TORVU_COMPONENT(Slider) { type.Base<Selectable>().Op("SetValue", &Slider::SetValue); }

float Slider::Constrained(float value) const {
  // The limits may be given in either order.
  float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
  value = Clamp(value, low, high);
  if (wholeNumbers) {
    value = std::nearbyint(value);  // halves go to the even neighbour
    // Rounding can step outside fractional limits, so it is brought back inwards: with a range of
    // 0.5 to 3.7, 3.7 rounds to 4 and becomes 3, while 0.5 rounds to 0 and becomes 1.
    if (value < low) value = std::ceil(low);
    if (value > high) value = std::floor(high);
  }
  return value;
}

float Slider::normalizedValue() const {
  float span = maxValue - minValue;
  // The signed span lets a range run backwards: from 10 to 0, the value 7.5 gives -2.5 / -10 =
  // 0.25. An empty range gives 0 instead of dividing by zero.
  return std::fabs(span) < 1e-9f ? 0.0f : (value() - minValue) / span;
}

void Slider::SetValue(float value) { Set(value, true); }

bool Slider::OnNavigateSideways(int direction) {
  const bool across = this->direction == Direction::LeftToRight || this->direction == Direction::RightToLeft;
  // Returning false passes the push on to the selection; a slider that can act keeps it, even at
  // the end of its range.
  if (!across || !CanAct()) return false;
  float step = (maxValue - minValue) / 10;
  // A whole-number range of 0 to 20 moves by 2, and one of 0 to 3 by 1 rather than by a rounded 0.
  if (wholeNumbers) step = std::max(1.0f, std::round(step));
  const int towardsMax = this->direction == Direction::LeftToRight ? direction : -direction;
  SetValue(value() + static_cast<float>(towardsMax) * step);
  return true;
}
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }
void Slider::SetNormalizedValue(float normalized) {
  SetValue(minValue + (maxValue - minValue) * Clamp01(normalized));
}

void Slider::Set(float value, bool notify) {
  if (std::isnan(value)) {
    LogError(this, "ignored a value that is not a number");
    return;
  }
  // Compared as constrained: if the range shrank and already reads as 5, setting 5 sends nothing.
  float before = this->value();
  value_ = Constrained(value);
  UpdateVisuals();
  if (notify && value_ != before) onValueChanged.Invoke(value_);
}

void Slider::OnEnable() { UpdateVisuals(); }

void Slider::OnPointerDown(const PointerEvent& event) {
  Selectable::OnPointerDown(event);
  if (CanAct()) SetFromPointer(event.position);
}

void Slider::OnDrag(const PointerEvent& event) {
  if (CanAct()) SetFromPointer(event.position);
}

void Slider::SetFromPointer(Vector2 position) {
  Rect area = UiLayout::RectOf(gameObject());
  float along = 0;
  switch (direction) {
    case Direction::LeftToRight:
    case Direction::RightToLeft:
      if (area.width <= 0) return;
      along = (position.x - area.xMin()) / area.width;
      break;
    case Direction::BottomToTop:
    case Direction::TopToBottom:
      if (area.height <= 0) return;
      along = (position.y - area.yMin()) / area.height;  // canvas y grows downwards
      break;
  }
  // The pointer is measured from the left or top, so directions that start at the right or bottom
  // are flipped: a quarter of the way down a BottomToTop slider gives 0.75.
  bool reversed = direction == Direction::RightToLeft || direction == Direction::BottomToTop;
  SetNormalizedValue(reversed ? 1 - Clamp01(along) : Clamp01(along));
}

void Slider::UpdateVisuals() {
  float n = Clamp01(normalizedValue());
  bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  bool reversed = direction == Direction::RightToLeft || direction == Direction::BottomToTop;
  // In canvas axes the value's edge: from the start side (left or top) or from the end side.
  float edge = reversed ? 1 - n : n;
  auto axis = [horizontal](Vector2& v) -> float& { return horizontal ? v.x : v.y; };
  if (RectTransform* fill = fillRect.get()) {
    // Just the anchors along the slider are written. RightToLeft at 0.25 has its edge at 0.75, so
    // the fill spans 0.75 to 1 and the handle sits at 0.75.
    axis(fill->anchorMin) = reversed ? edge : 0;
    axis(fill->anchorMax) = reversed ? 1 : edge;
  }
  if (RectTransform* handle = handleRect.get()) {
    axis(handle->anchorMin) = edge;
    axis(handle->anchorMax) = edge;
  }
}

void Slider::VisitFields(FieldVisitor& v) {
  Selectable::VisitFields(v);
  v.Field("minValue", minValue);
  v.Field("maxValue", maxValue);
  v.Field("wholeNumbers", wholeNumbers);
  v.Field("direction", direction);
  v.Field("value", value_);
  v.Field("fillRect", fillRect);
  v.Field("handleRect", handleRect);
  v.Field("onValueChanged", onValueChanged);
}

}  // namespace torvu
