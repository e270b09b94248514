/*
 * Makes a new directory when constructed and deletes the whole tree when destroyed, so each
 * instance gives its owner a private place for real files.
 */
#pragma once
// A fresh folder under the system's temporary folder, removed with its content.
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace torvu::testing {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "torvu-test-XXXXXX").string();
    // mkdtemp replaces the six X in the buffer itself, so pattern holds the real name afterwards;
    // when it fails, path_ is empty.
    path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TempFolder() {
    // With an error_code, a failed removal is reported there instead of thrown out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // A copy would share path_, and the first destructor would delete the folder under the other.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

  std::vector<std::string> FileNames() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) names.push_back(entry.path().filename());
    // directory_iterator has no defined order, so names are sorted to make comparisons repeatable.
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace torvu::testing
