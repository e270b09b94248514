#pragma once
// Triangles as a collider: `sharedMesh` when the game gives one, else the mesh
// its object's MeshRenderer draws. Meant for the level: two mesh colliders do
// not touch each other, though both touch every other shape.
#include <memory>

#include "engine/physics/collider.h"

namespace torvu {

class MeshCollider final : public Collider {
 public:
  std::shared_ptr<const Mesh> sharedMesh;

  // The mesh in use; null when there is none.
  std::shared_ptr<const Mesh> mesh() const;
  ColliderShape Shape() override;
};

}  // namespace torvu
