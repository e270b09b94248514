#pragma once
// The two tables of ARCHITECTURE.md: what each module may include, and which
// module alone may include each wrapped library's headers.
#include <string>
#include <string_view>
#include <vector>

namespace torvu::architecture {

struct ModuleRow {
  std::string key;  // a module's folder ("game/menus") or files of a shared one ("app/desktop_*")
  int line = 0;
  std::vector<std::string> mayInclude;  // module folders, in the row's order
};

struct LibraryRow {
  std::string library;
  int line = 0;
  std::vector<std::string> headers;  // "curl/" a folder of headers, "SDL_*.h" with a wildcard
  std::vector<std::string> onlyIn;   // keys of module rows
};

class ArchitectureTable {
 public:
  // What cannot be read goes to `errors`, with its line in the page.
  static ArchitectureTable Parse(std::string_view page, std::vector<std::string>& errors);

  const std::vector<ModuleRow>& modules() const { return modules_; }
  const std::vector<LibraryRow>& libraries() const { return libraries_; }

  // The row a file of the tree belongs to: one that names its files, else the
  // one of the nearest folder above it; null when there is none.
  const ModuleRow* RowOfFile(std::string_view path) const;
  // The first library row with a header pattern that fits.
  const LibraryRow* LibraryOf(std::string_view header) const;

  static bool NamesFiles(std::string_view key) { return key.find('*') != std::string_view::npos; }
  static bool PatternFits(std::string_view pattern, std::string_view text);

 private:
  std::vector<ModuleRow> modules_;
  std::vector<LibraryRow> libraries_;
};

}  // namespace torvu::architecture
