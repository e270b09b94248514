#pragma once
// A scroll view: dragging moves its content within the visible area. Disabling
// the component freezes the view, which then ignores drags.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace torvu {

class RectTransform;

class ScrollRect final : public Component {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // the visible area; the scroll view's own rect when not set
  bool horizontal = true;
  bool vertical = true;

  // How far the content is scrolled: x 0 shows its left edge, 1 its right
  // edge; y 1 shows its top, 0 its bottom. Content no larger than the view
  // reads as (0, 1).
  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 position);
  // Moves the content by `delta` canvas units along the allowed axes, keeping it over the view.
  void Scroll(Vector2 delta);

  bool WantsPointer() const override { return true; }
  void OnDrag(const PointerEvent& event) override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void KeepContentInView();
};

}  // namespace torvu
