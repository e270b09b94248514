#pragma once
// Placed in a level: builds the navigation mesh from the level's solid static
// colliders once they are all in place, and clears it when the level goes.
#include "engine/core/component.h"
#include "engine/navigation/nav_mesh.h"

namespace torvu {

class NavMeshSurface final : public Component {
 public:
  NavMeshBuildSettings settings;

  void Start() override;
  void OnDestroy() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  bool built_ = false;
};

}  // namespace torvu
