#pragma once
// Navigation meshes kept between runs: one file per level in a folder the
// game names (navigation/ in the data folder), stamped with a key made from
// the level's static geometry and the build settings. A level's mesh is built
// once, and again only when its geometry or settings change or its file is
// damaged.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/navigation/nav_mesh.h"

namespace torvu {

class NavMeshCache {
 public:
  // Empty keeps nothing: every level builds its mesh as it loads.
  static void SetFolder(const std::filesystem::path& folder);
  static const std::filesystem::path& Folder();
  static bool Enabled() { return !Folder().empty(); }

  static std::uint64_t KeyOf(const StaticGeometry& geometry, const NavMeshBuildSettings& settings);
  static std::filesystem::path FileFor(std::string_view level);
  // The mesh data kept for `level` under `key`. Empty when there is none;
  // also when the file kept is stale or damaged, and then `problem` says how.
  static std::string Load(std::string_view level, std::uint64_t key, std::string* problem);
  static bool Store(std::string_view level, std::uint64_t key, std::string_view tile, std::string* problem);
};

}  // namespace torvu
