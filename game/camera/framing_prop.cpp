/*
 * Measures how tall a mesh stands in the world by carrying each of its vertices through the
 * renderer's transform. The work grows with the vertex count and nothing is cached, so each call
 * pays for it again.
 */
#include "game/camera/framing_prop.h"

#include <algorithm>
#include <limits>

#include "engine/core/component_log.h"
#include "engine/core/game_object.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"

namespace torvu {

MeshRenderer* FramingProp::Renderer() const {
  if (MeshRenderer* chosen = renderer.get()) return chosen;
  return gameObject()->GetComponentInChildren<MeshRenderer>(true);
}

float FramingProp::BoundsHeight() const {
  MeshRenderer* shown = Renderer();
  std::shared_ptr<const Mesh> mesh = shown ? shown->drawnMesh() : nullptr;
  // An empty mesh must stop here: the loop would leave both extremes at their starting values.
  if (!mesh || mesh->vertices().empty()) {
    LogError(this, "no renderer to frame by");
    return 0;
  }
  const Transform& at = shown->transform();
  float lowest = std::numeric_limits<float>::max(), highest = std::numeric_limits<float>::lowest();
  for (Vector3 vertex : mesh->vertices()) {
    // Taken in world space, so rotation and scale count: vertices between -0.5 and 1.5 give 2.
    float y = at.TransformPoint(vertex).y;
    lowest = std::min(lowest, y);
    highest = std::max(highest, y);
  }
  return highest - lowest;
}

void FramingProp::VisitFields(FieldVisitor& v) { v.Field("renderer", renderer); }

TORVU_COMPONENT(FramingProp) {}

}  // namespace torvu
