/*
 * Works out rects from the top down, each from its parent's frame, starting at the canvas's
 * reference resolution. Build walks whole trees in draw order and RectOf follows one object's
 * chain of parents; both use ChildFrame, so their results agree. The draw list is a cache that
 * OnLateFrame marks stale and drawList rebuilds on request.
 */
#include "engine/ui/ui_layout.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace torvu {

namespace {
// The starting frame for RectOf when the object has no canvas.
constexpr Rect kDefaultScreen{0, 0, 1920, 1080};

Vector2 Times(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

// The object's rect inside its parent's rect, before its own scale, and its pivot point.
Rect PlaceInParent(const Rect& parent, const RectTransform* placement, Vector2* pivotPoint) {
  // Without a RectTransform the object fills its parent and scales about its centre.
  if (!placement) {
    *pivotPoint = parent.center();
    return parent;
  }
  // In a parent 200 wide starting at 0, anchors 0 and 1 with sizeDelta -20, pivot 0.5 and no
  // offset give a width of 180, a pivot at 100 and a left edge at 10. With both anchors at 0.5 the
  // span is 0, so sizeDelta is the width itself.
  Vector2 anchorLow = parent.min() + Times(placement->anchorMin, parent.size());
  Vector2 anchorHigh = parent.min() + Times(placement->anchorMax, parent.size());
  Vector2 anchorSize = anchorHigh - anchorLow;
  Vector2 size = anchorSize + placement->sizeDelta;
  // A negative sizeDelta can exceed the anchor span; the size then stops at zero.
  size = {std::max(size.x, 0.0f), std::max(size.y, 0.0f)};
  *pivotPoint = anchorLow + Times(anchorSize, placement->pivot) + placement->anchoredPosition;
  Vector2 corner = *pivotPoint - Times(size, placement->pivot);
  return {corner.x, corner.y, size.x, size.y};
}
}  // namespace

Rect UiFrame::canvasRect() const { return Rect::FromCorners(ToCanvas(rect.min()), ToCanvas(rect.max())); }

UiFrame UiLayout::CanvasFrame(const Canvas& canvas) {
  return {Rect{0, 0, canvas.referenceResolution.x, canvas.referenceResolution.y}};
}

UiFrame UiLayout::ChildFrame(const UiFrame& parent, const GameObject& child) {
  Vector2 pivotPoint;
  UiFrame frame;
  // The rect stays unscaled, so children are placed within the unscaled size and pick up the scale
  // through the frame.
  frame.rect = PlaceInParent(parent.rect, child.GetComponent<RectTransform>(), &pivotPoint);
  // Scaling about the pivot point: parent-space p = local * s + pivot * (1 - s).
  Vector3 s = child.transform().localScale;
  // The parent's mapping is applied on top. With parent scale 2 and offset 0, child scale 0.5 and
  // pivot 100, the scale is 1 and the offset 100; the pivot maps to 200, just as it would without
  // the child's scale.
  frame.scale = {parent.scale.x * s.x, parent.scale.y * s.y};
  frame.offset = {parent.offset.x + parent.scale.x * pivotPoint.x * (1 - s.x),
                  parent.offset.y + parent.scale.y * pivotPoint.y * (1 - s.y)};
  return frame;
}

Rect UiLayout::RectOf(const GameObject* object) {
  if (!object) return {};
  const Canvas* canvas = Canvas::RootOf(object);
  std::vector<const GameObject*> chain;  // from the object up to, not including, the frame's owner
  for (const Transform* t = &object->transform(); t; t = t->parent()) {
    // The canvas object's frame is CanvasFrame itself, so asking for the canvas gives an empty
    // chain and the full reference rect.
    if (canvas && t->gameObject() == canvas->gameObject()) break;
    chain.push_back(t->gameObject());
  }
  UiFrame frame = canvas ? CanvasFrame(*canvas) : UiFrame{kDefaultScreen};
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) frame = ChildFrame(frame, **it);
  return frame.canvasRect();
}

std::vector<UiDrawItem> UiLayout::Build() const {
  std::vector<Canvas*> canvases;
  for (Canvas* canvas : Canvas::Enabled())
    if (!canvas->IsDestroyPending() && !canvas->gameObject()->IsDestroyPending() && canvas->IsRoot())
      canvases.push_back(canvas);
  // By sorting order, then in the order the canvases' objects were made.
  std::sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    // std::sort does not keep equal elements in order, so ties need the ID comparison to give the
    // same order on each call.
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->gameObject()->GetInstanceID() < b->gameObject()->GetInstanceID();
  });
  std::vector<UiDrawItem> items;
  for (Canvas* canvas : canvases) AddTree(items, canvas->gameObject(), CanvasFrame(*canvas), canvas, 0);
  return items;
}

void UiLayout::AddTree(std::vector<UiDrawItem>& items, GameObject* object, const UiFrame& frame, Canvas* canvas,
                       int depth) const {
  // Added before its children so that they are drawn over it. Objects under a nested canvas still
  // carry the root canvas.
  items.push_back({object, frame.canvasRect(), canvas, depth});
  for (Transform* child : object->transform().children()) {
    GameObject* go = child->gameObject();
    if (!go->activeSelf() || go->IsDestroyPending()) continue;
    AddTree(items, go, ChildFrame(frame, *go), canvas, depth + 1);
  }
}

void UiLayout::OnLateFrame() {
  // Emptied before OnGUI runs, so the labels collected are those of this frame alone.
  guiLabels_.clear();
  engine_.world().OnGUI();
  // Set after OnGUI, so a list built while it ran is not kept.
  drawListStale_ = true;
}

// The reference is to the cache, whose contents are replaced when a later call rebuilds it.
// Changes made after a rebuild do not show until OnLateFrame has run again.
const std::vector<UiDrawItem>& UiLayout::drawList() const {
  if (drawListStale_) {
    drawList_ = Build();
    drawListStale_ = false;
  }
  return drawList_;
}

}  // namespace torvu
