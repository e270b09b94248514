#pragma once
// The walkable surface of the level, built from its solid static colliders,
// and paths across it.
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/physics.h"

namespace torvu {

class FieldVisitor;

// The agents the mesh is cut for: the space they need to stand and pass.
struct NavMeshBuildSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2;
  float agentMaxClimb = 0.4f;  // the highest step walked up
  float agentMaxSlope = 45;    // degrees
  float cellSize = 0.3f;       // the grain of the mesh across
  float cellHeight = 0.2f;     // and up
  int layerMask = Physics::AllLayers;  // the colliders that make the ground and the walls
  void VisitFields(FieldVisitor& v);
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

struct NavMeshPath {
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
  std::vector<Vector3> corners;  // from the start to the end, where the path turns
};

class NavMesh {
 public:
  // Replaces the mesh with one built from the colliders now in the level;
  // false, with a logged reason, when there is no ground to walk on. A named
  // `level` keeps its mesh in the folder KeepBuiltMeshesIn names and takes it
  // from there while the level's static colliders and the settings are the same.
  static bool Build(const NavMeshBuildSettings& settings = {}, std::string_view level = {});
  // Where built meshes are kept between runs; empty (the default) keeps none.
  static void KeepBuiltMeshesIn(const std::filesystem::path& folder);
  static void Clear();
  static bool IsBuilt();
  // A path from near `from` to near `to`; partial when `to` cannot be
  // reached (it then ends as close as it gets). False when either end is off the mesh.
  static bool CalculatePath(Vector3 from, Vector3 to, NavMeshPath& path);
  // The nearest point on the mesh within `maxDistance` of `near`.
  static bool SamplePosition(Vector3 near, Vector3* onMesh, float maxDistance);
};

}  // namespace torvu
