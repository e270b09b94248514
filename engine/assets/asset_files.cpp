#include "engine/assets/asset_files.h"

#include <cstdlib>
#include <mutex>
#include <string_view>

#include "engine/assets/directory_source.h"
#include "engine/assets/packed_source.h"
#include "engine/core/install_layout.h"

namespace torvu {

namespace {
struct SourceState {
  std::mutex mutex;  // the scene loader's worker reads while the main thread may install
  std::filesystem::path folder;  // empty: from the environment or the install layout
  std::shared_ptr<const AssetSource> installed;
  std::shared_ptr<const DirectorySource> folderSource;  // over `folder`, made when first read
  AssetFiles::ReadWatcher readWatcher;
};

SourceState& State() {
  static SourceState state;
  return state;
}

std::filesystem::path FolderLocked(const SourceState& state) {
  if (!state.folder.empty()) return state.folder;
  if (const char* fromEnvironment = std::getenv("TORVU_ASSETS"); fromEnvironment && *fromEnvironment)
    return fromEnvironment;
  return InstallLayout::AssetsFolder();
}
}  // namespace

std::filesystem::path AssetFiles::Folder() {
  SourceState& state = State();
  std::lock_guard lock(state.mutex);
  return FolderLocked(state);
}

void AssetFiles::SetFolder(std::filesystem::path folder) {
  SourceState& state = State();
  std::lock_guard lock(state.mutex);
  state.folder = std::move(folder);
  state.installed.reset();
  state.folderSource.reset();
}

void AssetFiles::Install(std::shared_ptr<const AssetSource> source) {
  SourceState& state = State();
  std::lock_guard lock(state.mutex);
  state.installed = std::move(source);
}

std::shared_ptr<const AssetSource> AssetFiles::Source() {
  SourceState& state = State();
  std::lock_guard lock(state.mutex);
  if (state.installed) return state.installed;
  // The environment may name another folder since the last read (tests set it).
  std::filesystem::path folder = FolderLocked(state);
  if (!state.folderSource || state.folderSource->folder() != folder)
    state.folderSource = std::make_shared<DirectorySource>(std::move(folder));
  return state.folderSource;
}

bool AssetFiles::Use(const std::filesystem::path& location, std::string* error) {
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(location, ignored)) {
    SetFolder(location);
    return true;
  }
  std::shared_ptr<const AssetSource> pack = PackedSource::Open(location, error);
  if (!pack) return false;
  Install(std::move(pack));
  return true;
}

namespace {
// Every path the game's own files name is already in normal form: parts
// joined by single slashes, none of them empty, "." or "..", and nothing a
// platform could read as a root. Such a path needs no parsing, which would
// otherwise cost each asset load more than reading its small file.
bool IsNormalRelative(std::string_view path) {
  if (path.empty() || path.find_first_of("\\:") != std::string_view::npos) return false;
  for (std::size_t start = 0;;) {
    const std::size_t end = path.find('/', start);
    const std::string_view part = path.substr(start, end == std::string_view::npos ? end : end - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}
}  // namespace

bool AssetFiles::Normalize(const std::string& path, std::string* normal, std::string* error) {
  if (IsNormalRelative(path)) {
    *normal = path;
    return true;
  }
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
  *normal = relative.lexically_normal().generic_string();
  return true;
}

void AssetFiles::WatchReads(ReadWatcher watcher) {
  SourceState& state = State();
  std::lock_guard lock(state.mutex);
  state.readWatcher = std::move(watcher);
}

bool AssetFiles::Read(const std::string& path, std::string* bytes, std::string* error, std::size_t most) {
  std::string normal;
  if (!Normalize(path, &normal, error)) return false;
  ReadWatcher watcher;
  {
    std::lock_guard lock(State().mutex);
    watcher = State().readWatcher;
  }
  if (watcher) watcher(normal, most);
  return Source()->Read(normal, bytes, most, error);
}

bool AssetFiles::Exists(const std::string& path) {
  std::string normal;
  return Normalize(path, &normal, nullptr) && Source()->Exists(normal);
}

std::vector<std::string> AssetFiles::Files(const std::string& folder) {
  std::string normal;
  if (folder.empty()) return Source()->Files("");
  if (!Normalize(folder, &normal, nullptr)) return {};
  while (!normal.empty() && normal.back() == '/') normal.pop_back();
  if (normal == ".") normal.clear();
  return Source()->Files(normal);
}

std::string AssetFiles::Shown(const std::string& path) {
  std::string normal;
  return Source()->Shown(Normalize(path, &normal, nullptr) ? normal : path);
}

}  // namespace torvu
