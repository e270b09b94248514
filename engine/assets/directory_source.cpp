/*
 * Serves assets straight from a folder on disk. The constructor fixes the root folder and the name
 * messages give it; after that each call joins its relative path onto the root and asks the file
 * system afresh. Nothing is cached, so a file changed on disk shows up in the next call.
 */
#include "engine/assets/directory_source.h"

#include <algorithm>
#include <fstream>

namespace torvu {

DirectorySource::DirectorySource(std::filesystem::path folder) : folder_(std::move(folder)) {
  // A trailing slash leaves a path without a file name, so "game/assets/" steps up to
  // "game/assets" and is shown as "assets".
  std::filesystem::path normal = folder_.lexically_normal();
  if (!normal.has_filename()) normal = normal.parent_path();
  shownName_ = normal.filename().generic_string();
}

bool DirectorySource::Read(const std::string& path, std::string* bytes, std::size_t most, std::string* error) const {
  const std::filesystem::path file = folder_ / path;
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  // Opening at the end makes tellg the file's size; a failed open becomes -1 and shares the error
  // branch.
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  if (size < 0) {
    if (error) *error = Shown(path) + ": cannot be read";
    return false;
  }
  bytes->resize(std::min(static_cast<std::size_t>(size), most));
  in.seekg(0);
  in.read(bytes->data(), static_cast<std::streamsize>(bytes->size()));
  // A file that shrank since it was measured gives fewer bytes; that still succeeds, with only
  // what arrived.
  bytes->resize(static_cast<std::size_t>(in.gcount()));
  if (in.bad()) {
    if (error) *error = Shown(path) + ": cannot be read";
    return false;
  }
  return true;
}

bool DirectorySource::Exists(const std::string& path) const {
  std::error_code ignored;
  return std::filesystem::is_regular_file(folder_ / path, ignored);
}

std::vector<std::string> DirectorySource::Files(const std::string& folder) const {
  std::vector<std::string> files;
  std::error_code failed;
  for (std::filesystem::recursive_directory_iterator entry(folder_ / folder, failed), end; !failed && entry != end;
       entry.increment(failed))
    if (entry->is_regular_file(failed)) files.push_back(entry->path().lexically_relative(folder_).generic_string());
  std::sort(files.begin(), files.end());
  return files;
}

std::string DirectorySource::Shown(const std::string& path) const {
  if (shownName_.empty() || path.empty()) return shownName_.empty() ? path : shownName_;
  return shownName_ + "/" + path;
}

}  // namespace torvu
