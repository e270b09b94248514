#pragma once
// Inside engine/navigation only: the Detour objects behind the navigation
// mesh. Other modules do not see Recast's headers, so this does not compile for them.
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <string>

#include "engine/navigation/nav_mesh.h"

namespace torvu {

struct NavMeshFree {
  void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
};
using NavMeshData = std::unique_ptr<dtNavMesh, NavMeshFree>;

// The mesh Recast builds over `geometry`, or null with the reason.
NavMeshData BuildNavMesh(const StaticGeometry& geometry, const NavMeshBuildSettings& settings, std::string* problem);

inline const float* Floats(const Vector3& v) { return &v.x; }
inline Vector3 ToVector(const float* v) { return {v[0], v[1], v[2]}; }

}  // namespace torvu
