/*
 * Keeps built navigation meshes on disk, one file per level, so an unchanged level need not be
 * built again. KeyOf condenses the geometry and settings into a number, Store writes it in a
 * header ahead of the tile, and Load returns the tile only if the header, key, size and checksum
 * agree. The folder is shared by all calls and has to be set before files are looked up or
 * written.
 */
#include "engine/navigation/nav_mesh_cache.h"

#include <DetourNavMesh.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <vector>

#include "engine/platform/data_folder.h"

namespace torvu {

namespace {

// The file: this header, then the Detour tile as Detour laid it out.
struct Header {
  // Written and read as raw memory, so the order and size of the fields are the file format; a
  // change to them needs a new kFormat.
  char magic[8];
  std::uint32_t format;
  std::uint32_t detourVersion;
  std::uint64_t key;
  std::uint64_t tileSize;
  std::uint64_t tileChecksum;
};
constexpr char kMagic[8] = {'t', 'o', 'r', 'v', 'u', 'n', 'a', 'v'};
constexpr std::uint32_t kFormat = 1;
// 256 shifted left by 20 is 268,435,456 bytes, or 256 MiB, the limit handed to ReadFile.
constexpr std::uintmax_t kLargestFile = 256u << 20;

// A static inside a function is constructed on first use, so the folder exists whichever caller
// comes first.
std::filesystem::path& CacheFolder() {
  static std::filesystem::path folder;
  return folder;
}

std::uint64_t Checksum(std::string_view bytes) { return std::hash<std::string_view>{}(bytes); }

// The view borrows the vector's memory and must not outlive it or a change to its size.
template <class T>
std::string_view BytesOf(const std::vector<T>& items) {
  return {reinterpret_cast<const char*>(items.data()), items.size() * sizeof(T)};
}

}  // namespace

void NavMeshCache::SetFolder(const std::filesystem::path& folder) { CacheFolder() = folder; }

const std::filesystem::path& NavMeshCache::Folder() { return CacheFolder(); }

// Values are hashed bit for bit, so any change to a setting, or merely another order of the
// vertices, normally gives a new key.
std::uint64_t NavMeshCache::KeyOf(const StaticGeometry& geometry, const NavMeshBuildSettings& s) {
  const float numbers[] = {s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope, s.cellSize, s.cellHeight};
  std::string stamp(reinterpret_cast<const char*>(numbers), sizeof numbers);
  stamp.append(reinterpret_cast<const char*>(&s.layerMask), sizeof s.layerMask);
  for (const std::uint64_t part : {Checksum(BytesOf(geometry.vertices)), Checksum(BytesOf(geometry.triangles)),
                                   static_cast<std::uint64_t>(geometry.vertices.size())})
    stamp.append(reinterpret_cast<const char*>(&part), sizeof part);
  return Checksum(stamp);
}

// Letters, digits, dots and dashes of the level's name; anything else, a
// separator above all, becomes an underscore, so the file stays in the folder.
std::filesystem::path NavMeshCache::FileFor(std::string_view level) {
  std::string name;
  for (const char c : level.substr(0, 160)) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
    // A dot is kept only after another character, so a name cannot begin with one: "../a" becomes
    // "_._a.navmesh".
    name += plain || (c == '.' && !name.empty()) ? c : '_';
  }
  return Folder() / (name + ".navmesh");
}

// An empty result has two meanings: with an empty problem there is no file yet, otherwise the
// problem says why the file was turned down.
std::string NavMeshCache::Load(std::string_view level, std::uint64_t key, std::string* problem) {
  problem->clear();
  const std::filesystem::path file = FileFor(level);
  if (!DataFolder::Exists(file)) return {};
  std::string error;
  std::optional<std::string> bytes = DataFolder::ReadFile(file, &error, kLargestFile);
  if (!bytes) {
    *problem = "cannot be read (" + error + ")";
    return {};
  }
  Header header{};
  if (bytes->size() < sizeof header) {
    *problem = "is damaged: it is too short";
    return {};
  }
  // Copied out because the string's bytes need not be aligned for a Header.
  std::memcpy(&header, bytes->data(), sizeof header);
  const std::string_view tile = std::string_view(*bytes).substr(sizeof header);
  // The first failed test names the problem. The magic and format come before the fields that
  // depend on them, and the checksum, which reads the whole tile, comes last.
  if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0) *problem = "is damaged: it is not a navigation mesh";
  else if (header.format != kFormat || header.detourVersion != DT_NAVMESH_VERSION) *problem = "is of an older format";
  else if (header.key != key) *problem = "is stale: the level or its settings have changed";
  else if (header.tileSize != tile.size()) *problem = "is damaged: it is cut short or overlong";
  else if (header.tileChecksum != Checksum(tile)) *problem = "is damaged: its checksum does not match";
  if (!problem->empty()) return {};
  return std::string(tile);
}

bool NavMeshCache::Store(std::string_view level, std::uint64_t key, std::string_view tile, std::string* problem) {
  Header header{};
  std::memcpy(header.magic, kMagic, sizeof kMagic);
  header.format = kFormat;
  header.detourVersion = DT_NAVMESH_VERSION;
  header.key = key;
  header.tileSize = tile.size();
  header.tileChecksum = Checksum(tile);
  std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
  bytes.append(tile);
  std::error_code ignored;
  // An error here can be ignored, since without the folder the write below fails and is reported.
  std::filesystem::create_directories(Folder(), ignored);
  // Written beside and renamed over, but not synced: a file that a crash
  // leaves short fails its checksum and is built again, so a level's first
  // load need not wait for the disk.
  const std::filesystem::path file = FileFor(level);
  const std::filesystem::path temporary = DataFolder::TemporaryFileFor(file);
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Failure sticks to the stream, so this one test covers opening, writing and flushing.
    if (!out.flush()) {
      *problem = "cannot write " + temporary.string();
      out.close();
      std::filesystem::remove(temporary, ignored);
      return false;
    }
  }
  // The inner block has closed the stream by now, as some platforms refuse to rename an open file.
  if (DataFolder::Rename(temporary, file, problem)) return true;
  std::filesystem::remove(temporary, ignored);
  return false;
}

}  // namespace torvu
