#pragma once
// The one way into the game's asset files: every read of a scene, template,
// data table, word database, sound description, picture or font asks here,
// by asset path, and gets bytes. What answers is the installed source: the
// assets folder by default, a pack file when the game is given one, or any
// other AssetSource a port or a test installs.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_source.h"

namespace torvu {

class AssetFiles {
 public:
  // The assets folder read when no source is installed: the one SetFolder
  // named, else $TORVU_ASSETS, else the game's own, found from the folder of
  // the executable (InstallLayout; in a build folder, a link to assets/).
  static std::filesystem::path Folder();
  // Reads from `folder` from now on (empty: the default), replacing any installed source.
  static void SetFolder(std::filesystem::path folder);
  // Reads from `source` from now on; null goes back to the folder.
  static void Install(std::shared_ptr<const AssetSource> source);
  static std::shared_ptr<const AssetSource> Source();
  // Reads from `location` from now on: a pack when it is a file (the folder
  // stays as it was, for tools), else a folder of assets. False with the
  // reason, changing nothing, when a pack cannot be opened.
  static bool Use(const std::filesystem::path& location, std::string* error);

  // The plain form of an asset path ("audio/./click.json" is "audio/click.json");
  // false with the reason for an empty path, an absolute one or one with "..".
  static bool Normalize(const std::string& path, std::string* normal, std::string* error);

  // The file's bytes (its first `most`); false with the reason, naming the file.
  static bool Read(const std::string& path, std::string* bytes, std::string* error = nullptr,
                   std::size_t most = AssetSource::kWhole);
  static bool Exists(const std::string& path);
  // Every file below `folder`, subfolders included, as asset paths, sorted.
  static std::vector<std::string> Files(const std::string& folder);
  // How messages name the file: "assets/scenes/Menu.json".
  static std::string Shown(const std::string& path);

  // Told of every Read (the plain asset path and `most`), for tools that need
  // to know what a load reads (the load benchmarks); empty tells no one.
  using ReadWatcher = std::function<void(const std::string& path, std::size_t most)>;
  static void WatchReads(ReadWatcher watcher);
};

}  // namespace torvu
