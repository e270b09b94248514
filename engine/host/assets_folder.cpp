/*
 * Settles the one place the run's assets are read from, hands it to Assets when that changes
 * anything, and words the complaint about an unusable folder. The location and the phrase saying
 * where it came from are worked out by two functions that test the same sources in the same order,
 * so a change of precedence must be made in both.
 */
#include "engine/host/assets_folder.h"

#include <cstdlib>
#include <system_error>

#include "engine/scene/asset.h"

namespace torvu {

namespace {
const char* AssetsSetting() {
  const char* fromEnvironment = std::getenv("TORVU_ASSETS");
  // A variable set to the empty string counts as unset, so the search goes on to the game's own
  // folder.
  return fromEnvironment && *fromEnvironment ? fromEnvironment : nullptr;
}

std::string WhereTheFolderCameFrom(const HostOptions& options) {
  if (!options.assetsDir.empty()) return "given by --assets";
  if (AssetsSetting()) return "given by TORVU_ASSETS";
  return "the game's own, found from the folder of the program";
}

bool IsPack(const std::filesystem::path& location) {
  std::error_code ignored;
  // The error_code overload returns false instead of throwing, so a path that is missing or cannot
  // be examined is simply not a pack.
  return std::filesystem::is_regular_file(location, ignored);
}
}  // namespace

std::filesystem::path RunAssetsLocation(const HostOptions& options) {
  if (!options.assetsDir.empty()) return options.assetsDir;
  if (const char* setting = AssetsSetting()) return setting;
  return Assets::Root();
}

bool UseRunAssets(const HostOptions& options, std::string* error) {
  const std::filesystem::path location = RunAssetsLocation(options);
  // A folder named by the setting or found beside the program is read from
  // there already; only --assets and a pack change where the files come from.
  if (options.assetsDir.empty() && !IsPack(location)) return true;
  return Assets::Use(location, error);
}

std::string WhyNoAssets(const HostOptions& options) {
  const std::filesystem::path root = RunAssetsLocation(options);
  if (IsPack(root)) return {};
  std::error_code failed;
  std::string problem;
  if (!std::filesystem::is_directory(root, failed)) problem = "no assets folder at ";
  else if (!std::filesystem::is_directory(root / "scenes", failed)) problem = "no scenes/ in the assets folder ";
  if (problem.empty()) return {};
  return problem + root.string() + " (" + WhereTheFolderCameFrom(options) +
         "); --assets DIR|PACK or TORVU_ASSETS=DIR|PACK names the game's assets, a folder or a pack";
}

}  // namespace torvu
