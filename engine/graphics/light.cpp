/*
 * Passes a light's settings to field visitors and picks the light to draw with by a new search on
 * each call.
 */
#include "engine/graphics/light.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"

namespace torvu {

TORVU_COMPONENT(Light) {}

void Light::VisitFields(FieldVisitor& v) {
  v.Field("color", color);
  v.Field("intensity", intensity);
  v.Field("ambient", ambient);
}

Light* Light::main() {
  if (!Engine::HasCurrent()) return nullptr;
  // The search filters by the object's active state; the component's own flag is checked here.
  for (Light* light : Engine::Get().world().FindObjectsOfType<Light>())
    if (light->enabled()) return light;
  return nullptr;
}

Vector3 Light::direction() const { return transform().forward(); }

}  // namespace torvu
