#pragma once
// Inside engine/navigation only: the Detour objects behind the navigation
// mesh. Other modules do not see Recast's headers, so this does not compile for them.
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/navigation/nav_mesh.h"

namespace torvu {

struct NavMeshFree {
  void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
};
using NavMeshData = std::unique_ptr<dtNavMesh, NavMeshFree>;

// The single tile of Detour data Recast builds over `geometry`, or empty with the reason.
std::string BuildNavMeshTile(const StaticGeometry& geometry, const NavMeshBuildSettings& settings, std::string* problem);
// The mesh of a tile that BuildNavMeshTile made; null when Detour refuses it.
NavMeshData LoadNavMeshTile(std::string_view tile);

inline const float* Floats(const Vector3& v) { return &v.x; }
inline Vector3 ToVector(const float* v) { return {v[0], v[1], v[2]}; }

}  // namespace torvu
