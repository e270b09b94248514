#pragma once
// Shows a mesh in one colour at its object's transform: a built-in shape, or
// a mesh the game builds at run time (which then takes the place of the shape).
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/primitive_mesh.h"

namespace torvu {

class MeshRenderer final : public Component {
 public:
  PrimitiveType shape = PrimitiveType::Box;
  Color color{0.8f, 0.8f, 0.8f, 1};
  std::shared_ptr<Mesh> mesh;

  // What is drawn: the run-time mesh when there is one, else the shape's.
  std::shared_ptr<const Mesh> drawnMesh() const;

  // "shape" is written by name ("box", "plane", "capsule"...); an unknown name
  // is logged and the shape stays as it was.
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace torvu
