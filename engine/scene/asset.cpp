/*
 * Loads assets through loaders registered by type and shares each result until the cache is
 * cleared. Load normalises the path, looks in the cache, then runs the loader with the asset
 * marked as loading, so a cycle is caught. Loaders, cache and marks live in one AssetState without
 * a lock. Changing where assets are read from empties the cache, while assets already handed out
 * live on with their holders.
 */
#include "engine/scene/asset.h"

#include <algorithm>
#include <exception>
#include <map>
#include <set>
#include <utility>

#include "engine/assets/asset_files.h"
#include "engine/core/log.h"

namespace torvu {

namespace {

struct CachedAsset {
  std::shared_ptr<void> value;
  std::string problems;  // what went wrong while it loaded, though it did load
};

struct AssetState {
  std::map<std::type_index, Assets::Loader> loaders;
  std::map<std::pair<std::type_index, std::string>, CachedAsset> cache;
  std::set<std::pair<std::type_index, std::string>> loading;  // an asset may load others, never itself
};

AssetState& State() {
  // Built on first use, because loaders are registered by static initialisers of other source
  // files, which may run before this file's own.
  static AssetState state;
  return state;
}

void Report(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  else Log::Error(message);
}

}  // namespace

std::filesystem::path Assets::Root() { return AssetFiles::Folder(); }

void Assets::SetRoot(std::filesystem::path root) {
  AssetFiles::SetFolder(std::move(root));
  ClearCache();
}

void Assets::Install(std::shared_ptr<const AssetSource> source) {
  AssetFiles::Install(std::move(source));
  ClearCache();
}

bool Assets::Use(const std::filesystem::path& location, std::string* error) {
  // A failed switch returns before the cache is cleared, so the loaded assets stay shared.
  if (!AssetFiles::Use(location, error)) return false;
  ClearCache();
  return true;
}

bool Assets::Resolve(const std::string& path, std::filesystem::path* file, std::string* error) {
  std::string normal;
  if (!AssetFiles::Normalize(path, &normal, error)) return false;
  if (file) *file = Root() / normal;
  return true;
}

bool Assets::Exists(const std::string& path, std::string* error) {
  std::string normal;
  if (!AssetFiles::Normalize(path, &normal, error)) return false;
  if (AssetFiles::Exists(normal)) return true;
  if (error) *error = "missing asset '" + path + "' (no file " + AssetFiles::Shown(normal) + ")";
  return false;
}

void Assets::RegisterLoader(std::type_index type, Loader loader) { State().loaders[type] = std::move(loader); }

std::shared_ptr<void> Assets::Load(std::type_index type, const std::string& path, std::string* error) {
  AssetState& state = State();
  std::string key, why;
  // The normalised path is the cache key, so different spellings that normalise alike share one
  // asset.
  if (!AssetFiles::Normalize(path, &key, &why)) {
    Report(error, why);
    return nullptr;
  }
  if (auto cached = state.cache.find({type, key}); cached != state.cache.end()) {
    // Problems were told when the asset first loaded; a caller that asks for them hears them again.
    if (error) *error = cached->second.problems;
    return cached->second.value;
  }
  auto loader = state.loaders.find(type);
  if (loader == state.loaders.end()) {
    Report(error, "no loader is registered for the type of asset '" + path + "' (" + type.name() + ")");
    return nullptr;
  }
  if (!Exists(path, &why)) {
    Report(error, why);
    return nullptr;
  }
  // A failed insert means an outer Load of the same asset is still running, as when A loads B and
  // B loads A. Without this the calls would recurse without end.
  if (!state.loading.insert({type, key}).second) {
    Report(error, "asset '" + path + "' refers to itself");
    return nullptr;
  }
  std::string problems;
  std::shared_ptr<void> value;
  try {
    value = loader->second(key, &problems);
  } catch (const std::exception& thrown) {
    problems = "asset '" + path + "' could not be loaded: " + thrown.what();
  }
  // Removed after a failure or a caught exception too, so a later call can try again. Failures are
  // not cached.
  state.loading.erase({type, key});
  if (!value) {
    Report(error, problems.empty() ? "asset '" + path + "' could not be loaded" : problems);
    return nullptr;
  }
  if (!problems.empty()) Report(error, problems);
  else if (error) error->clear();
  state.cache[{type, key}] = {value, problems};
  return value;
}

void Assets::ClearCache() { State().cache.clear(); }

namespace {
std::map<std::string, std::type_index>& DataTableTypes() {
  static std::map<std::string, std::type_index> types;
  return types;
}
}  // namespace

void Assets::NameDataTable(std::string name, std::type_index type) { DataTableTypes().insert_or_assign(std::move(name), type); }

const std::map<std::string, std::type_index>& Assets::DataTables() { return DataTableTypes(); }

}  // namespace torvu
