#pragma once
// Asset files in a folder on disk: the game's assets/ folder.
#include <filesystem>

#include "engine/assets/asset_source.h"

namespace torvu {

class DirectorySource final : public AssetSource {
 public:
  explicit DirectorySource(std::filesystem::path folder);
  const std::filesystem::path& folder() const { return folder_; }

  bool Read(const std::string& path, std::string* bytes, std::size_t most, std::string* error) const override;
  bool Exists(const std::string& path) const override;
  std::vector<std::string> Files(const std::string& folder) const override;
  // From the folder's own name: "assets/scenes/Menu.json".
  std::string Shown(const std::string& path) const override;

 private:
  std::filesystem::path folder_;
  std::string shownName_;
};

}  // namespace torvu
