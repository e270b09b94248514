/*
 * Scrolls by shifting the content's anchoredPosition and leaves its size alone. The view and
 * content rects are computed afresh, and the gap between where the content's edges are and where
 * they should be is added to the position. A drag goes through Scroll, which moves first and then
 * pulls the content back over the view.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>

#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_layout.h"

namespace torvu {

TORVU_COMPONENT(ScrollRect) {}

namespace {
// Where the content's leading edge may lie along one axis: from `view` -
// `excess` (scrolled to the end) to `view` (at the start).
float ClampLeading(float leading, float view, float excess) {
  // Content that fits is pinned to the view's start. With view 100 and excess 300 the edge may lie
  // from -200 to 100, so 150 comes back as 100.
  return excess <= 0 ? view : Clamp(leading, view - excess, view);
}
}  // namespace

Vector2 ScrollRect::normalizedPosition() const {
  RectTransform* moved = content.get();
  if (!moved) return {0, 1};
  Rect view = viewport ? viewport->ComputeRect() : UiLayout::RectOf(gameObject());
  Rect shown = moved->ComputeRect();
  float excessX = shown.width - view.width, excessY = shown.height - view.height;
  Vector2 position{0, 1};
  // A view 200 wide at 0 and content 500 wide at -75 give an excess of 300 and x = 75 / 300 =
  // 0.25.
  if (excessX > 0) position.x = Clamp01((view.xMin() - shown.xMin()) / excessX);
  // Flipped because canvas y grows downwards while 1 stands for the top.
  if (excessY > 0) position.y = 1 - Clamp01((view.yMin() - shown.yMin()) / excessY);
  return position;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
  RectTransform* moved = content.get();
  if (!moved) return;
  Rect view = viewport ? viewport->ComputeRect() : UiLayout::RectOf(gameObject());
  Rect shown = moved->ComputeRect();
  // Without excess the position has no effect and the content's edge is aligned with the view's
  // start.
  float excessX = std::max(0.0f, shown.width - view.width), excessY = std::max(0.0f, shown.height - view.height);
  float left = view.xMin() - Clamp01(position.x) * excessX;
  float top = view.yMin() - (1 - Clamp01(position.y)) * excessY;
  moved->anchoredPosition = moved->anchoredPosition + Vector2{left - shown.xMin(), top - shown.yMin()};
}

void ScrollRect::Scroll(Vector2 delta) {
  RectTransform* moved = content.get();
  if (!moved) return;
  moved->anchoredPosition = moved->anchoredPosition + Vector2{horizontal ? delta.x : 0, vertical ? delta.y : 0};
  KeepContentInView();
}

void ScrollRect::KeepContentInView() {
  // Needs content to be set; Scroll has checked it before calling.
  RectTransform* moved = content.get();
  Rect view = viewport ? viewport->ComputeRect() : UiLayout::RectOf(gameObject());
  Rect shown = moved->ComputeRect();
  // An axis that is switched off keeps its own edge, so its correction is 0.
  float left = horizontal ? ClampLeading(shown.xMin(), view.xMin(), shown.width - view.width) : shown.xMin();
  float top = vertical ? ClampLeading(shown.yMin(), view.yMin(), shown.height - view.height) : shown.yMin();
  moved->anchoredPosition = moved->anchoredPosition + Vector2{left - shown.xMin(), top - shown.yMin()};
}

void ScrollRect::OnDrag(const PointerEvent& event) {
  if (isActiveAndEnabled()) Scroll(event.delta);
}

void ScrollRect::VisitFields(FieldVisitor& v) {
  v.Field("content", content);
  v.Field("viewport", viewport);
  v.Field("horizontal", horizontal);
  v.Field("vertical", vertical);
}

}  // namespace torvu
