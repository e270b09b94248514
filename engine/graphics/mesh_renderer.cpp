/*
 * Chooses between a run-time mesh and a built-in shape for drawing, and exposes the shape and
 * colour as fields.
 */
#include "engine/graphics/mesh_renderer.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"

namespace torvu {

TORVU_COMPONENT(MeshRenderer) {}

std::shared_ptr<const Mesh> MeshRenderer::drawnMesh() const {
  if (mesh) return mesh;
  return PrimitiveMesh(shape);
}

void MeshRenderer::VisitFields(FieldVisitor& v) {
  // The shape passes through the visitor as text: an untouched name parses back to the same shape,
  // a replaced one changes it.
  std::string shapeName(PrimitiveName(shape));
  v.Field("shape", shapeName);
  if (auto parsed = ParsePrimitive(shapeName)) {
    shape = *parsed;
  } else {
    std::string owner = gameObject() ? gameObject()->name : std::string("?");
    Log::Error("MeshRenderer on '" + owner + "': unknown shape '" + shapeName + "', keeping '" +
               std::string(PrimitiveName(shape)) + "'");
  }
  v.Field("color", color);
}

}  // namespace torvu
