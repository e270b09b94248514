#pragma once
// Where the game's asset files come from: the assets folder on a desktop, a
// pack file, or whatever a phone's package offers. Paths are relative, with
// '/' between folders ("scenes/Menu.json"), and already checked (see
// AssetFiles::Normalize). A source is read from the scene loader's worker as
// well as the main thread, so its const operations must be safe to call at once.
#include <cstddef>
#include <string>
#include <vector>

namespace torvu {

class AssetSource {
 public:
  static constexpr std::size_t kWhole = static_cast<std::size_t>(-1);

  virtual ~AssetSource() = default;
  // The file's bytes, or its first `most` bytes; false with the reason when it cannot be read.
  virtual bool Read(const std::string& path, std::string* bytes, std::size_t most, std::string* error) const = 0;
  // Whether there is a file (not a folder) at `path`.
  virtual bool Exists(const std::string& path) const = 0;
  // Every file below `folder` ("" for all of them), subfolders included, as
  // paths from the top, sorted.
  virtual std::vector<std::string> Files(const std::string& folder) const = 0;
  // How messages name a file of this source: "assets/scenes/Menu.json"; the
  // source itself for an empty path ("assets").
  virtual std::string Shown(const std::string& path) const = 0;
};

}  // namespace torvu
