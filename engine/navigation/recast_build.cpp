// Recast's pipeline, from triangles to a Detour mesh: rasterise the walkable
// triangles, keep what an agent can stand on, carve regions and turn them into polygons.
#include <Recast.h>
#include <DetourNavMeshBuilder.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/core/log.h"
#include "engine/navigation/detour_mesh.h"

namespace torvu {

namespace {

// Recast's error lines go to the engine's log.
class RecastLog final : public rcContext {
 public:
  // Logging has to be switched on here, or rcContext would not call doLog.
  RecastLog() : rcContext(true) {}

 protected:
  // Recast's progress lines and warnings are dropped.
  void doLog(const rcLogCategory category, const char* message, const int length) override {
    if (category == RC_LOG_ERROR) Log::Error("navigation: " + std::string(message, static_cast<std::size_t>(length)));
  }
};

// The free function is part of the type, so the pointers below need no deleter passed to them and
// cannot be paired with the wrong one.
template <class T, void (*Free)(T*)>
struct Freer {
  void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield = std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// A large level gets a coarser grain rather than a grid too big to build quickly.
constexpr int kLargestGrid = 2048;
// The flag on polygons agents may use. Detour's default filter passes a polygon only if it has
// some flag set, so one left at 0 is not walked on.
constexpr unsigned short kWalkable = 1;

// Turns settings in world units into counts of cells. Needs at least one vertex; BuildNavMeshTile
// turns away empty geometry first.
rcConfig Configure(const StaticGeometry& geometry, const NavMeshBuildSettings& s) {
  rcConfig cfg{};
  const float* vertices = Floats(geometry.vertices.front());
  rcCalcBounds(vertices, static_cast<int>(geometry.vertices.size()), cfg.bmin, cfg.bmax);
  const float across = std::max(cfg.bmax[0] - cfg.bmin[0], cfg.bmax[2] - cfg.bmin[2]);
  // A level 4096 units across gets cells of at least 4096 / 2048 = 2; one 100 across needs only
  // 0.049, so a cellSize of 0.2 stands.
  cfg.cs = std::max({s.cellSize, 0.05f, across / kLargestGrid});
  cfg.ch = std::max(s.cellHeight, 0.05f);
  cfg.walkableSlopeAngle = Clamp(s.agentMaxSlope, 0.0f, 89.0f);
  // Rounding favours the stricter side, so the mesh does not promise more than the agent can do.
  // With ch 0.25 and cs 0.2, a height of 1.8 becomes 8 cells, a climb of 0.4 becomes 1 and a
  // radius of 0.5 becomes 3.
  cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agentHeight / cfg.ch)));
  cfg.walkableClimb = std::max(0, static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch)));
  cfg.walkableRadius = std::max(0, static_cast<int>(std::ceil(s.agentRadius / cfg.cs)));
  // Long border edges are split at about 12 world units: 48 cells when cs is 0.25.
  cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Areas are in cells, so a coarser grid raises the ground size below which a lone region is
  // dropped: 64 cells are 4 square units at cs 0.25.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = cfg.cs * 6;
  cfg.detailSampleMaxError = cfg.ch;
  // Needs the bounds and the final cell size, so it comes after both.
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  return cfg;
}

// The spans an agent can stand in, from the triangles that face up enough.
CompactHeightfield Walkable(RecastLog& log, const StaticGeometry& geometry, const rcConfig& cfg) {
  const float* vertices = Floats(geometry.vertices.front());
  const int vertexCount = static_cast<int>(geometry.vertices.size());
  const int triangleCount = static_cast<int>(geometry.triangles.size() / 3);
  Heightfield solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&log, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return nullptr;
  // Triangles start as not walkable and only those within the slope limit are marked. The steep
  // ones are still rasterised, so walls block the space they fill.
  std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), RC_NULL_AREA);
  rcMarkWalkableTriangles(&log, cfg.walkableSlopeAngle, vertices, vertexCount, geometry.triangles.data(), triangleCount,
                          areas.data());
  if (!rcRasterizeTriangles(&log, vertices, vertexCount, geometry.triangles.data(), areas.data(), triangleCount, *solid,
                            cfg.walkableClimb))
    return nullptr;
  // The order matters: first low obstacles an agent can step onto are made walkable, then ledges
  // and places with too little headroom are taken away, those just added included.
  rcFilterLowHangingWalkableObstacles(&log, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&log, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&log, cfg.walkableHeight, *solid);
  CompactHeightfield compact(rcAllocCompactHeightfield());
  if (!compact || !rcBuildCompactHeightfield(&log, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact)) return nullptr;
  // Draws the area in by the agent's radius, so its centre can follow the mesh's edge without its
  // body entering a wall.
  if (!rcErodeWalkableArea(&log, cfg.walkableRadius, *compact)) return nullptr;
  return compact;
}

// Either both are set or neither is, so a test of `mesh` alone tells whether Polygonise succeeded.
struct Polygons {
  PolyMesh mesh;
  PolyMeshDetail detail;
};

Polygons Polygonise(RecastLog& log, rcCompactHeightfield& compact, const rcConfig& cfg) {
  Polygons out;
  // The regions grow from the distance field, so it must be built first.
  if (!rcBuildDistanceField(&log, compact) ||
      !rcBuildRegions(&log, compact, 0, cfg.minRegionArea, cfg.mergeRegionArea))
    return out;
  ContourSet contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&log, compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) return out;
  PolyMesh mesh(rcAllocPolyMesh());
  if (!mesh || !rcBuildPolyMesh(&log, *contours, cfg.maxVertsPerPoly, *mesh)) return out;
  PolyMeshDetail detail(rcAllocPolyMeshDetail());
  if (!detail || !rcBuildPolyMeshDetail(&log, *mesh, compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
    return out;
  // Handed over only when every stage has passed; the early returns give back an empty pair.
  out.mesh = std::move(mesh);
  out.detail = std::move(detail);
  return out;
}

std::string ToDetour(Polygons& polygons, const rcConfig& cfg, const NavMeshBuildSettings& s, std::string* problem) {
  rcPolyMesh& mesh = *polygons.mesh;
  // Recast leaves the flags at 0, which would shut agents out of the whole mesh.
  for (int i = 0; i < mesh.npolys; ++i) mesh.flags[i] = mesh.areas[i] == RC_WALKABLE_AREA ? kWalkable : 0;
  dtNavMeshCreateParams params{};
  params.verts = mesh.verts;
  params.vertCount = mesh.nverts;
  params.polys = mesh.polys;
  params.polyAreas = mesh.areas;
  params.polyFlags = mesh.flags;
  params.polyCount = mesh.npolys;
  params.nvp = mesh.nvp;
  params.detailMeshes = polygons.detail->meshes;
  params.detailVerts = polygons.detail->verts;
  params.detailVertsCount = polygons.detail->nverts;
  params.detailTris = polygons.detail->tris;
  params.detailTriCount = polygons.detail->ntris;
  // These three are in world units, unlike the cell counts of the same names in cfg.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  rcVcopy(params.bmin, mesh.bmin);
  rcVcopy(params.bmax, mesh.bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) {
    *problem = "Detour could not lay out the mesh (too many vertices?)";
    return {};
  }
  // Detour allocated the bytes, so they are copied out and then returned to dtFree. The string is
  // what the cache stores and LoadNavMeshTile reads.
  std::string tile(reinterpret_cast<const char*>(data), static_cast<std::size_t>(size));
  dtFree(data);
  return tile;
}

}  // namespace

// Runs the stages in turn. A failure returns an empty string with the reason in `problem`, which
// must not be null.
std::string BuildNavMeshTile(const StaticGeometry& geometry, const NavMeshBuildSettings& settings, std::string* problem) {
  if (geometry.triangles.empty()) {
    *problem = "the level has no solid static colliders to walk on";
    return {};
  }
  RecastLog log;
  const rcConfig cfg = Configure(geometry, settings);
  CompactHeightfield walkable = Walkable(log, geometry, cfg);
  if (!walkable) {
    *problem = "Recast could not rasterise the level";
    return {};
  }
  Polygons polygons = Polygonise(log, *walkable, cfg);
  if (!polygons.mesh) {
    *problem = "Recast could not shape the walkable area";
    return {};
  }
  // Recast can succeed and still find no ground, for instance when every floor is narrower than
  // the agent and erosion removes it all.
  if (polygons.mesh->npolys == 0) {
    *problem = "no ground in the level is wide, flat and open enough for an agent to stand on";
    return {};
  }
  return ToDetour(polygons, cfg, settings, problem);
}

// Copies the bytes, so `tile` may go as soon as this returns. Null when it is empty, too large for
// Detour's int sizes or not accepted by Detour.
NavMeshData LoadNavMeshTile(std::string_view tile) {
  if (tile.empty() || tile.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return nullptr;
  // Must come from dtAlloc, since the mesh later releases it with dtFree.
  auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
  if (!data) return nullptr;
  std::memcpy(data, tile.data(), tile.size());
  NavMeshData navMesh(dtAllocNavMesh());
  // With DT_TILE_FREE_DATA the mesh owns the data once init succeeds; until then it belongs to
  // this function, which frees it on failure.
  if (!navMesh || dtStatusFailed(navMesh->init(data, static_cast<int>(tile.size()), DT_TILE_FREE_DATA))) {
    dtFree(data);
    return nullptr;
  }
  return navMesh;
}

}  // namespace torvu
