#include "engine/scene/asset.h"

#include <cstdlib>
#include <algorithm>
#include <exception>
#include <fstream>
#include <map>
#include <set>
#include <utility>

#include "engine/core/install_layout.h"
#include "engine/core/log.h"

namespace torvu {

namespace {

struct CachedAsset {
  std::shared_ptr<void> value;
  std::string problems;  // what went wrong while it loaded, though it did load
};

struct AssetState {
  std::filesystem::path root;  // empty: from the environment or the build
  std::map<std::type_index, Assets::Loader> loaders;
  std::map<std::pair<std::type_index, std::string>, CachedAsset> cache;
  std::set<std::pair<std::type_index, std::string>> loading;  // an asset may load others, never itself
  Assets::ReadWatcher readWatcher;
};

AssetState& State() {
  static AssetState state;
  return state;
}

void Report(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  else Log::Error(message);
}

}  // namespace

std::filesystem::path Assets::Root() {
  const AssetState& state = State();
  if (!state.root.empty()) return state.root;
  if (const char* fromEnvironment = std::getenv("TORVU_ASSETS"); fromEnvironment && *fromEnvironment)
    return fromEnvironment;
  return InstallLayout::AssetsFolder();
}

void Assets::SetRoot(std::filesystem::path root) {
  State().root = std::move(root);
  ClearCache();
}

bool Assets::Resolve(const std::string& path, std::filesystem::path* file, std::string* error) {
  auto fail = [error](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  if (path.empty()) return fail("empty asset path");
  const std::filesystem::path relative(path);
  if (relative.has_root_name() || relative.has_root_directory())
    return fail("asset path '" + path + "' is absolute; asset paths are relative to the assets folder");
  for (const auto& part : relative)
    if (part == "..") return fail("asset path '" + path + "' leaves the assets folder ('..')");
  if (file) *file = Root() / relative.lexically_normal();
  return true;
}

std::string Assets::Shown(const std::filesystem::path& file) {
  std::filesystem::path root = Root().lexically_normal();
  if (!root.has_filename()) root = root.parent_path();
  const std::filesystem::path inside = file.lexically_normal().lexically_relative(root);
  if (inside.empty() || *inside.begin() == "..") return file.generic_string();
  return (root.filename() / inside).generic_string();
}

void Assets::WatchReads(ReadWatcher watcher) { State().readWatcher = std::move(watcher); }

bool Assets::ReadFile(const std::filesystem::path& file, std::string* bytes, std::size_t most) {
  if (State().readWatcher) State().readWatcher(file, most);
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size < 0) return false;
  bytes->resize(std::min(static_cast<std::size_t>(size), most));
  in.seekg(0);
  in.read(bytes->data(), static_cast<std::streamsize>(bytes->size()));
  bytes->resize(static_cast<std::size_t>(in.gcount()));
  return !in.bad();
}

bool Assets::Exists(const std::string& path, std::string* error) {
  std::filesystem::path file;
  if (!Resolve(path, &file, error)) return false;
  std::error_code ignored;
  if (std::filesystem::is_regular_file(file, ignored)) return true;
  if (error) *error = "missing asset '" + path + "' (no file " + file.string() + ")";
  return false;
}

void Assets::RegisterLoader(std::type_index type, Loader loader) { State().loaders[type] = std::move(loader); }

std::shared_ptr<void> Assets::Load(std::type_index type, const std::string& path, std::string* error) {
  AssetState& state = State();
  std::filesystem::path file;
  std::string why;
  if (!Resolve(path, &file, &why)) {
    Report(error, why);
    return nullptr;
  }
  const std::string key = std::filesystem::path(path).lexically_normal().generic_string();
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
  if (!state.loading.insert({type, key}).second) {
    Report(error, "asset '" + path + "' refers to itself");
    return nullptr;
  }
  std::string problems;
  std::shared_ptr<void> value;
  try {
    value = loader->second(file, &problems);
  } catch (const std::exception& thrown) {
    problems = "asset '" + path + "' could not be loaded: " + thrown.what();
  }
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
