#include "engine/navigation/nav_mesh_surface.h"

#include "engine/core/world.h"
#include "engine/navigation/navigation_system.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"

namespace torvu {

TORVU_COMPONENT(NavMeshSurface) {}

// Start comes after every object of the level has woken, so its colliders are
// all in the world. The mesh is kept under the scene's name and the surface's
// place in it.
void NavMeshSurface::Start() {
  built_ = NavMesh::Build(settings, SceneManager::GetActiveScene() + "." + World::PathOf(gameObject()));
}

void NavMeshSurface::OnDestroy() {
  if (built_) NavMesh::Clear();
}

void NavMeshSurface::VisitFields(FieldVisitor& v) { settings.VisitFields(v); }

}  // namespace torvu
