#include "game/waves/world_health_bar.h"

#include "engine/core/game_object.h"
#include "engine/graphics/camera.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "engine/ui/rect_transform.h"

namespace torvu {
namespace {

// A little past the edges, so a bar slides off the screen instead of vanishing at its edge.
constexpr float kMargin = 0.1f;

bool OnScreen(Vector3 viewport) {
  return viewport.z > 0 && viewport.x > -kMargin && viewport.x < 1 + kMargin && viewport.y > -kMargin &&
         viewport.y < 1 + kMargin;
}

}  // namespace

void WorldHealthBar::LateUpdate() {
  RectTransform* rect = bar.get();
  const Camera* camera = Camera::main();
  if (!rect || !camera) return;
  const Vector3 viewport = camera->WorldToViewportPoint(transform().position());
  const bool shown = OnScreen(viewport);
  if (rect->gameObject()->activeSelf() != shown) rect->gameObject()->SetActive(shown);
  if (!shown) return;
  // The canvas counts y down from the top; the viewport counts it up from the bottom.
  rect->anchorMin = rect->anchorMax = {viewport.x, 1 - viewport.y};
  rect->anchoredPosition = {0, 0};
}

void WorldHealthBar::VisitFields(FieldVisitor& v) { v.Field("bar", bar, FieldNeed::Required); }

TORVU_COMPONENT(WorldHealthBar) {}

}  // namespace torvu
