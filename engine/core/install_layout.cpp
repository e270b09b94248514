/*
 * Builds absolute paths to the game's files by joining the folder read from /proc/self/exe with
 * relative folders fixed at build time.
 */
#include "engine/core/install_layout.h"

#include <system_error>

// Set by the build from the install folders it was configured with.
#ifndef TORVU_ASSETS_FROM_BINARY
#define TORVU_ASSETS_FROM_BINARY "../share/games/torvu"
#endif
#ifndef TORVU_MODULES_FROM_BINARY
#define TORVU_MODULES_FROM_BINARY "../lib/torvu"
#endif

namespace torvu {

namespace {
// `relative` to the executable's folder; empty when that folder is unknown.
std::filesystem::path FromExecutable(std::string_view relative) {
  const std::filesystem::path executableFolder = InstallLayout::ExecutableFolder();
  if (executableFolder.empty()) return {};
  std::filesystem::path folder = (executableFolder / relative).lexically_normal();
  // A trailing slash leaves an empty last part after normalizing, so it is dropped: "/usr/bin"
  // with "../lib/torvu/" gives "/usr/lib/torvu/", then "/usr/lib/torvu".
  if (!folder.has_filename()) folder = folder.parent_path();
  return folder;
}
}  // namespace

std::filesystem::path InstallLayout::ExecutableFolder() {
  std::error_code failed;
  // The error_code overload reports failure as an empty path instead of throwing.
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", failed);
  return failed ? std::filesystem::path() : executable.parent_path();
}

std::string_view InstallLayout::AssetsFromExecutable() { return TORVU_ASSETS_FROM_BINARY; }

std::filesystem::path InstallLayout::AssetsFolder() { return FromExecutable(TORVU_ASSETS_FROM_BINARY); }

std::filesystem::path InstallLayout::PrivateLibraryFile(std::string_view name) {
  const std::filesystem::path folder = FromExecutable(TORVU_MODULES_FROM_BINARY);
  // With no known folder, the bare name comes back rather than an empty path.
  return folder.empty() ? std::filesystem::path(name) : folder / name;
}

}  // namespace torvu
