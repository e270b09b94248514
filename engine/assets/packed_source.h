#pragma once
// Asset files packed into one file: what a build ships instead of the assets
// folder. The pack is an index followed by the files' bytes, one after the
// other; numbers are little-endian:
//   "TORVUPK1"                       the format and its version
//   u32 count                        the number of files
//   count times:
//     u32 length, the path's bytes   the file's asset path ("scenes/Menu.json")
//     u64 offset, u64 size           where its bytes are, from the pack's start
//   the files' bytes
// Opening checks the whole index (paths, bounds, no two files at one path);
// each read opens the pack on its own, so reads may run side by side.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>

#include "engine/assets/asset_source.h"

namespace torvu {

class PackedSource final : public AssetSource {
 public:
  // Reads the pack's index; null with the reason when it is not a readable pack.
  static std::shared_ptr<PackedSource> Open(const std::filesystem::path& file, std::string* error);
  // The pack of every file of `source`; false with the reason when one cannot be read.
  static bool Pack(const AssetSource& source, std::string* bytes, std::string* error);

  bool Read(const std::string& path, std::string* bytes, std::size_t most, std::string* error) const override;
  bool Exists(const std::string& path) const override;
  std::vector<std::string> Files(const std::string& folder) const override;
  // From the pack's file name: "game.pack/scenes/Menu.json".
  std::string Shown(const std::string& path) const override;

 private:
  struct Entry {
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
  };
  PackedSource(std::filesystem::path file, std::map<std::string, Entry> entries);

  std::filesystem::path file_;
  std::string shownName_;
  std::map<std::string, Entry> entries_;
};

}  // namespace torvu
