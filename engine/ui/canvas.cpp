/*
 * Keeps a per-run list of enabled canvases, which they join and leave through OnEnable and
 * OnDisable, and finds the root canvas of an object by walking up its parents. Waking a canvas
 * also brings the layout into use.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "engine/ui/ui_layout.h"

namespace torvu {
namespace {
// Kept as they are enabled, for the run they belong to.
struct EnabledCanvas {
  std::vector<Canvas*> list;
};
std::vector<Canvas*>& EnabledCanvases() { return RunValue<EnabledCanvas>().list; }
}  // namespace

const std::vector<Canvas*>& Canvas::Enabled() { return EnabledCanvases(); }

void Canvas::OnEnable() { EnabledCanvases().push_back(this); }

// The list holds raw pointers, so a canvas has to leave it here.
void Canvas::OnDisable() { std::erase(EnabledCanvases(), this); }

TORVU_COMPONENT(Canvas) {}

void Canvas::VisitFields(FieldVisitor& v) {
  v.Field("referenceResolution", referenceResolution);
  v.Field("sortingOrder", sortingOrder);
}

Canvas* Canvas::RootOf(const GameObject* object) {
  Canvas* outermost = nullptr;
  // The climb goes on past the first canvas, so the topmost one wins; a null object gives null.
  for (const Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
    if (Canvas* canvas = t->gameObject()->GetComponent<Canvas>()) outermost = canvas;
  return outermost;
}

void Canvas::Awake() { Engine::Get().Use<UiLayout>(); }

bool Canvas::IsRoot() const { return RootOf(gameObject()) == this; }

}  // namespace torvu
