/*
 * Lists the layout fields for visitors and leaves the rect arithmetic to UiLayout, asked afresh on
 * each ComputeRect call.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "engine/ui/ui_layout.h"

namespace torvu {

TORVU_COMPONENT(RectTransform) {}

void RectTransform::VisitFields(FieldVisitor& v) {
  v.Field("anchorMin", anchorMin);
  v.Field("anchorMax", anchorMax);
  v.Field("pivot", pivot);
  v.Field("anchoredPosition", anchoredPosition);
  v.Field("sizeDelta", sizeDelta);
}

// The pivot can stay: with both offsets zero the unscaled rect equals the parent's whatever the
// pivot.
void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = {0, 0};
  sizeDelta = {0, 0};
}

Rect RectTransform::ComputeRect() const { return UiLayout::RectOf(gameObject()); }

}  // namespace torvu
