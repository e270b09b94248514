#pragma once
// Asset files held in memory, as a phone's package might hand them over: for
// tests that install a source of their own.
#include <map>
#include <string>
#include <vector>

#include "engine/assets/asset_source.h"

namespace torvu::testing {

class MemorySource final : public AssetSource {
 public:
  explicit MemorySource(std::map<std::string, std::string> files) : files_(std::move(files)) {}

  bool Read(const std::string& path, std::string* bytes, std::size_t most, std::string* error) const override {
    auto found = files_.find(path);
    if (found == files_.end()) {
      if (error) *error = Shown(path) + ": not in memory";
      return false;
    }
    *bytes = found->second.substr(0, most);
    return true;
  }
  bool Exists(const std::string& path) const override { return files_.count(path) != 0; }
  std::vector<std::string> Files(const std::string& folder) const override {
    std::vector<std::string> files;
    for (const auto& [path, bytes] : files_)
      if (folder.empty() || path.starts_with(folder + "/")) files.push_back(path);
    return files;
  }
  std::string Shown(const std::string& path) const override { return path.empty() ? "memory" : "memory/" + path; }

 private:
  std::map<std::string, std::string> files_;
};

}  // namespace torvu::testing
