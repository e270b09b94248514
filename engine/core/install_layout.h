#pragma once
// Where the game's own files are, found from the running executable, so that
// an installed, packaged or moved game finds them wherever its prefix is: the
// assets and the private modules sit at fixed places relative to the folder
// of the executable (the build folder is laid out the same way).
#include <filesystem>
#include <string_view>

namespace torvu {

class InstallLayout {
 public:
  // The folder of the running executable; empty when the system does not say.
  static std::filesystem::path ExecutableFolder();
  // The game's assets: share/games/torvu under the prefix (or what the build chose).
  static std::filesystem::path AssetsFolder();
  // The assets folder as a path from the executable's folder, as the build set it.
  static std::string_view AssetsFromExecutable();
  // A module of the game's own (torvu_desktop.so...): in lib/torvu under the prefix.
  static std::filesystem::path PrivateLibraryFile(std::string_view name);
};

}  // namespace torvu
