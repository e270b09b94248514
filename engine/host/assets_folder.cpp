#include "engine/host/assets_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/scene/asset.h"

namespace torvu {

namespace {
std::string WhereTheFolderCameFrom(const HostOptions& options) {
  if (!options.assetsDir.empty()) return "given by --assets";
  if (const char* fromEnvironment = std::getenv("TORVU_ASSETS"); fromEnvironment && *fromEnvironment)
    return "given by TORVU_ASSETS";
  return "the game's own, found from the folder of the program";
}
}  // namespace

std::string WhyNoAssetsFolder(const HostOptions& options) {
  const std::filesystem::path root = options.assetsDir.empty() ? Assets::Root() : options.assetsDir;
  std::error_code failed;
  std::string problem;
  if (!std::filesystem::is_directory(root, failed)) problem = "no assets folder at ";
  else if (!std::filesystem::is_directory(root / "scenes", failed)) problem = "no scenes/ in the assets folder ";
  if (problem.empty()) return {};
  return problem + root.string() + " (" + WhereTheFolderCameFrom(options) +
         "); --assets DIR or TORVU_ASSETS=DIR names the folder of the game's assets";
}

}  // namespace torvu
