#pragma once
// The modules as the build declares them (torvu_module lines), read from the
// list CMake writes into the build folder.
#include <string>
#include <string_view>
#include <vector>

namespace torvu::architecture {

struct BuildModule {
  std::string name;                  // the CMake target, "game_menus"
  std::string dir;                   // "game/menus"
  std::vector<std::string> sources;  // named in the call; empty when the folder is globbed
  std::vector<std::string> modules;  // the targets after MODULES
};

class ModuleList {
 public:
  // Lines read "name|folder|sources|modules", lists separated by spaces.
  static ModuleList Parse(std::string_view text, std::vector<std::string>& errors);

  const std::vector<BuildModule>& modules() const { return modules_; }
  const BuildModule* Named(std::string_view name) const;
  // The module folder an include names: the longest folder of a module that
  // holds the included path; empty when none does.
  std::string FolderOf(std::string_view path) const;
  // "game/CMakeLists.txt": where a module's torvu_module line is.
  static std::string ListFileOf(const BuildModule& module);

 private:
  std::vector<BuildModule> modules_;
};

}  // namespace torvu::architecture
