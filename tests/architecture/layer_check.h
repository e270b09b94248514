#pragma once
// Holds the tree to ARCHITECTURE.md: every #include in engine/, packages/,
// game/ and app/ against its module's row and the library table, and each row
// against the module the build declares. The build refuses most wrong
// includes on its own, but not a relative one, not a library header that sits
// on the compiler's own path (/usr/include) and not a module's dependency's
// dependency, which a public link carries along.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/architecture/architecture_table.h"
#include "tests/architecture/module_list.h"

namespace torvu::architecture {

enum class ViolationKind {
  Unreadable,        // the page's tables or the module list
  RelativeInclude,   // a path found next to the including file, not through its include folder
  LibraryHeader,     // a wrapped library's header outside the modules that wrap it
  OutsideRow,        // a module included that the includer's row does not list
  RowAgainstBuild,   // a row and its torvu_module line disagree
  UnusedDependency,  // named in a row (and the build) but included by no file of the module
};

struct Violation {
  ViolationKind kind;
  std::string message;
};

class LayerCheck {
 public:
  LayerCheck(std::filesystem::path root, ArchitectureTable table, ModuleList modules);

  // Reads the page and the module list too; what cannot be read is a violation.
  static std::vector<Violation> OfTree(const std::filesystem::path& root, std::string_view page,
                                       std::string_view moduleList);

  std::vector<Violation> Run() const;

 private:
  struct Usage;
  void CheckFile(const std::string& path, Usage& usage, std::vector<Violation>& out) const;
  void CheckRowsAgainstBuild(std::vector<Violation>& out) const;
  void CheckUnused(const Usage& usage, std::vector<Violation>& out) const;
  const ModuleRow* RowOfModule(const BuildModule& module) const;
  const BuildModule* ModuleOfRow(const ModuleRow& row) const;
  std::string ModuleNameOfFolder(std::string_view folder) const;

  std::filesystem::path root_;
  ArchitectureTable table_;
  ModuleList modules_;
};

}  // namespace torvu::architecture
