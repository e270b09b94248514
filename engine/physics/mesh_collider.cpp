/*
 * Finds the mesh a collider is made of, its own or the renderer's, and passes it on with its
 * revision.
 */
#include "engine/physics/mesh_collider.h"

#include "engine/core/game_object.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/registry.h"

namespace torvu {

TORVU_COMPONENT(MeshCollider) {}

std::shared_ptr<const Mesh> MeshCollider::mesh() const {
  if (sharedMesh) return sharedMesh;
  if (auto* renderer = gameObject()->GetComponent<MeshRenderer>()) return renderer->drawnMesh();
  return nullptr;
}

ColliderShape MeshCollider::Shape() {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Mesh;
  shape.mesh = mesh();
  // Shapes compare field by field, so a new revision makes them differ even when the mesh pointer
  // is the same.
  shape.meshRevision = shape.mesh ? shape.mesh->revision() : 0;
  return shape;
}

}  // namespace torvu
