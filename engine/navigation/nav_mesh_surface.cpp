#include "engine/navigation/nav_mesh_surface.h"

#include "engine/navigation/navigation_system.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"

namespace torvu {

TORVU_COMPONENT(NavMeshSurface) {}

// Start comes after every object of the level has woken, so its colliders are all in the world.
void NavMeshSurface::Start() { built_ = NavMesh::Build(settings); }

void NavMeshSurface::OnDestroy() {
  if (built_) NavMesh::Clear();
}

void NavMeshSurface::VisitFields(FieldVisitor& v) { settings.VisitFields(v); }

}  // namespace torvu
