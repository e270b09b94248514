/*
 * Forwards the static mesh calls to the navigation system and the mesh cache, and keeps no state
 * of its own. Building and the two queries go through Get, while clearing and asking whether a
 * mesh exists go through Find, whose null result they accept.
 */
#include "engine/navigation/nav_mesh.h"

#include "engine/navigation/nav_mesh_cache.h"
#include "engine/navigation/navigation_system.h"
#include "engine/scene/field_visitor.h"

namespace torvu {

void NavMeshBuildSettings::VisitFields(FieldVisitor& v) {
  v.Field("agentRadius", agentRadius);
  v.Field("agentHeight", agentHeight);
  v.Field("agentMaxClimb", agentMaxClimb);
  v.Field("agentMaxSlope", agentMaxSlope);
  v.Field("cellSize", cellSize);
  v.Field("cellHeight", cellHeight);
  v.Field("layerMask", layerMask);
}

bool NavMesh::Build(const NavMeshBuildSettings& settings, std::string_view level) {
  return NavigationSystem::Get().Build(settings, level);
}

void NavMesh::KeepBuiltMeshesIn(const std::filesystem::path& folder) { NavMeshCache::SetFolder(folder); }

// Without a navigation system there is nothing to clear, so the call does nothing.
void NavMesh::Clear() {
  if (NavigationSystem* navigation = NavigationSystem::Find()) navigation->Clear();
}

// No navigation system reads the same as no mesh.
bool NavMesh::IsBuilt() {
  NavigationSystem* navigation = NavigationSystem::Find();
  return navigation && navigation->IsBuilt();
}

bool NavMesh::CalculatePath(Vector3 from, Vector3 to, NavMeshPath& path) {
  return NavigationSystem::Get().CalculatePath(from, to, path);
}

bool NavMesh::SamplePosition(Vector3 near, Vector3* onMesh, float maxDistance) {
  return NavigationSystem::Get().SamplePosition(near, onMesh, maxDistance);
}

}  // namespace torvu
