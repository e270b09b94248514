/*
 * Compares a source tree with two descriptions of it, the tables of a page and the build's module
 * list, and returns the disagreements as messages. OfTree parses both and stops there if either
 * has errors. Otherwise Run reads the source files, sets rows against build modules, and last
 * looks for listed dependencies that went unused. CheckFile fills the usage record that
 * CheckUnused reads, so the files must all be read before that last step. Findings gather in one
 * vector passed down by reference, while the object itself stays unchanged.
 */
#include "tests/architecture/layer_check.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <utility>

#include "tests/architecture/include_lines.h"

namespace torvu::architecture {

namespace fs = std::filesystem;

namespace {

// Serves twice: SourceFiles walks these folders under the root, and an include path counts as
// written from the top of the tree when it begins with one of them.
constexpr std::array<std::string_view, 4> kLayers = {"engine", "packages", "game", "app"};
constexpr std::array<std::string_view, 7> kSourceExtensions = {".h", ".hpp", ".cpp", ".cc", ".cxx", ".inl", ".ipp"};

bool Contains(const std::vector<std::string>& list, std::string_view item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// Three items read "a, b and c"; `last` goes before the final one only. An empty list gives
// "nothing", which lets a message say that a row "allows nothing".
std::string Joined(const std::vector<std::string>& items, std::string_view last = " and ") {
  if (items.empty()) return "nothing";
  std::string text = items.front();
  for (std::size_t i = 1; i < items.size(); ++i) text += (i + 1 == items.size() ? std::string(last) : ", ") + items[i];
  return text;
}

std::string Page(int line) { return "ARCHITECTURE.md:" + std::to_string(line); }

std::string Written(const IncludeLine& include) {
  return include.angled ? "<" + include.path + ">" : "\"" + include.path + "\"";
}

// With no slash the whole path comes back: "sqlite3.h" gives "sqlite3.h", which is no layer.
std::string FirstFolder(std::string_view path) { return std::string(path.substr(0, path.find('/'))); }

bool IsLayer(std::string_view name) { return std::find(kLayers.begin(), kLayers.end(), name) != kLayers.end(); }

// True for an absolute path and for a "." or ".." segment anywhere, so "engine/../game/a.h" counts
// although it begins with a layer. Whole segments are compared, so a folder named "..old" does
// not.
bool IsRelative(std::string_view path) {
  if (!path.empty() && path.front() == '/') return true;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view segment = path.substr(start, end - start);
    if (segment == "." || segment == "..") return true;
    // Moves past the slash, or past the end after the last segment, which is what ends the loop
    // even for an empty path.
    start = end + 1;
  }
  return false;
}

// "engine/ui" reads "engine ui" in a row, as a person writes it there.
std::string AsInRow(std::string_view folder) {
  std::string text(folder);
  std::replace(text.begin(), text.end(), '/', ' ');
  return text;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> SourceFiles(const fs::path& root) {
  std::vector<std::string> files;
  for (std::string_view layer : kLayers) {
    std::error_code error;
    const fs::path top = root / layer;
    if (!fs::is_directory(top, error)) continue;
    for (auto it = fs::recursive_directory_iterator(top, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
      const std::string extension = it->path().extension().string();
      if (!it->is_regular_file(error) ||
          std::find(kSourceExtensions.begin(), kSourceExtensions.end(), extension) == kSourceExtensions.end())
        continue;
      // Relative to the root and with forward slashes on every platform, the form in which rows
      // and include paths are written.
      files.push_back(it->path().lexically_relative(root).generic_string());
    }
  }
  // A directory walk has no set order; sorting keeps the report the same from run to run.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

// Filled by CheckFile with permitted includes of other modules only. An include of the module's
// own folder, or one reported as a violation, leaves no mark here.
struct LayerCheck::Usage {
  std::map<std::string, std::set<std::string>> includedByRow;  // row key: module folders its files include
};

LayerCheck::LayerCheck(fs::path root, ArchitectureTable table, ModuleList modules)
    : root_(std::move(root)), table_(std::move(table)), modules_(std::move(modules)) {}

std::vector<Violation> LayerCheck::OfTree(const fs::path& root, std::string_view page, std::string_view moduleList) {
  std::vector<std::string> errors;
  ArchitectureTable table = ArchitectureTable::Parse(page, errors);
  ModuleList modules = ModuleList::Parse(moduleList, errors);
  std::vector<Violation> violations;
  for (std::string& error : errors) violations.push_back({ViolationKind::Unreadable, std::move(error)});
  if (!violations.empty()) return violations;  // checked against a half-read table, every file would look wrong
  return LayerCheck(root, std::move(table), std::move(modules)).Run();
}

// Reports come in this order too: files by path, then rows against the build, then unused
// dependencies.
std::vector<Violation> LayerCheck::Run() const {
  std::vector<Violation> violations;
  Usage usage;
  for (const std::string& path : SourceFiles(root_)) CheckFile(path, usage, violations);
  CheckRowsAgainstBuild(violations);
  CheckUnused(usage, violations);
  return violations;
}

// Puts each include through the library, relative path, layer and row tests in turn. The first
// that settles it ends the matter, so one include yields at most one violation.
void LayerCheck::CheckFile(const std::string& path, Usage& usage, std::vector<Violation>& out) const {
  const ModuleRow* row = table_.RowOfFile(path);
  const std::string ownFolder = modules_.FolderOf(path);
  for (const IncludeLine& include : ReadIncludes(ReadFile(root_ / path))) {
    const std::string where = path + ":" + std::to_string(include.line) + ": #include " + Written(include);
    // Comes before the relative test, so that "sqlite3.h" in quotes is reported as a library's
    // header and not as a file beside the includer.
    if (const LibraryRow* library = table_.LibraryOf(include.path)) {
      // A file without a row is never let through here: an executable's own source is held to the
      // library table as well.
      if (row && Contains(library->onlyIn, row->key)) continue;
      const std::string who = library->onlyIn.empty()
                                  ? "no module may include (" + Page(library->line) + ")"
                                  : "only " + Joined(library->onlyIn) + " may include (" + Page(library->line) + ")";
      out.push_back({ViolationKind::LibraryHeader,
                     where + ": a header of " + library->library + ", which " + who + ": use what " +
                         (library->onlyIn.empty() ? std::string("the engine") : Joined(library->onlyIn, " or ")) +
                         " offers instead."});
      continue;
    }
    // A quoted path that does not begin with a layer, such as "prefs.h", is treated as found
    // beside the including file. In angle brackets the same name goes on to the next test.
    if (IsRelative(include.path) || (!include.angled && !IsLayer(FirstFolder(include.path)))) {
      // Works on the text alone, without the disk: "../../engine/platform/store.h" in
      // game/menus/menu.cpp becomes "engine/platform/store.h".
      const std::string resolved = (fs::path(path).parent_path() / include.path).lexically_normal().generic_string();
      std::string message = where +
                            ": a relative path, which the compiler follows from the including file's folder, "
                            "past the module's include folder. Write it from the top of the tree: \"" +
                            resolved + "\"";
      // The path is a fault in itself. Where it also leads to a module the row does not list, the
      // message says so, since rewriting the path alone would only bring up the next violation.
      const std::string target = modules_.FolderOf(resolved);
      if (row && !target.empty() && target != ownFolder && !Contains(row->mayInclude, target))
        message += "; " + row->key + " may not include " + target + " either (its row is " + Page(row->line) + ")";
      out.push_back({ViolationKind::RelativeInclude, message + "."});
      continue;
    }
    if (!IsLayer(FirstFolder(include.path))) continue;  // the standard library, the system's own headers
    const std::string target = modules_.FolderOf(include.path);
    if (target.empty()) {
      out.push_back({ViolationKind::OutsideRow, where + ": no module of the build holds it."});
      continue;
    }
    if (target == ownFolder || !row) continue;  // a folder's own; an executable's sources link what they use
    // Recording the use here is what later keeps CheckUnused from reporting this entry of the row.
    if (Contains(row->mayInclude, target)) {
      usage.includedByRow[row->key].insert(target);
      continue;
    }
    std::string fix = "Include only what the row lists, or give " + row->key + " the dependency: add " +
                      AsInRow(target) + " to its row, saying why";
    // A row may match no build module; the advice then covers the page alone, and
    // CheckRowsAgainstBuild reports the row.
    if (const BuildModule* module = ModuleOfRow(*row))
      fix += ", and " + ModuleNameOfFolder(target) + " to torvu_module(" + module->name + ") in " +
             ModuleList::ListFileOf(*module);
    out.push_back({ViolationKind::OutsideRow, where + ": " + row->key + " may not include " + target + "; its row (" +
                                                  Page(row->line) + ") allows " + Joined(row->mayInclude) + ". " + fix +
                                                  "."});
  }
}

// Goes both ways: first each row and library entry must point at something that exists, then each
// build module must have a row, and the two dependency lists must agree.
void LayerCheck::CheckRowsAgainstBuild(std::vector<Violation>& out) const {
  std::map<std::string, int> firstLine;
  for (const ModuleRow& row : table_.modules()) {
    // emplace keeps the first line number, so a third row with the same key is also told of the
    // first, not of the second.
    if (auto [it, fresh] = firstLine.emplace(row.key, row.line); !fresh)
      out.push_back({ViolationKind::RowAgainstBuild,
                     Page(row.line) + ": a second row for " + row.key + " (the first is " + Page(it->second) + ")."});
    if (!ModuleOfRow(row))
      out.push_back({ViolationKind::RowAgainstBuild,
                     Page(row.line) + ": the row of " + row.key +
                         " is no module of the build: no torvu_module line has it as DIR (or its sources)."});
    for (const std::string& folder : row.mayInclude)
      if (ModuleNameOfFolder(folder).empty())
        out.push_back({ViolationKind::RowAgainstBuild, Page(row.line) + ": the row of " + row.key + " lists " +
                                                           AsInRow(folder) + ", which is no module's folder."});
  }
  for (const LibraryRow& library : table_.libraries())
    for (const std::string& key : library.onlyIn)
      if (std::none_of(table_.modules().begin(), table_.modules().end(),
                       [&](const ModuleRow& row) { return row.key == key; }))
        out.push_back({ViolationKind::RowAgainstBuild, Page(library.line) + ": " + library.library +
                                                           " is to be included in " + key +
                                                           ", which has no module row."});
  for (const BuildModule& module : modules_.modules()) {
    const std::string call = "torvu_module(" + module.name + ") in " + ModuleList::ListFileOf(module);
    const ModuleRow* row = RowOfModule(module);
    if (!row) {
      out.push_back({ViolationKind::RowAgainstBuild, call + " has no row in ARCHITECTURE.md's table: add \"| " +
                                                         module.dir +
                                                         " | what it may include |\" and say why it needs each one."});
      continue;
    }
    // The build names modules ("engine_core") and the row names folders ("engine/core"). Folders
    // are collected here so that the loop over the row below can compare like with like.
    std::vector<std::string> declared;
    for (const std::string& name : module.modules) {
      if (const BuildModule* dependency = modules_.Named(name)) {
        declared.push_back(dependency->dir);
        if (!Contains(row->mayInclude, dependency->dir))
          out.push_back({ViolationKind::RowAgainstBuild,
                         call + " names " + name + ", which the row of " + row->key + " (" + Page(row->line) +
                             ") does not list: add " + AsInRow(dependency->dir) +
                             " to the row, saying why, or take it out of the MODULES."});
      } else {
        out.push_back({ViolationKind::RowAgainstBuild,
                       call + " names " + name + " after MODULES, which is not a module: libraries go after LIBS."});
      }
    }
    // Entries that are no module's folder are left out, as the loop over the rows has reported
    // them already.
    for (const std::string& folder : row->mayInclude)
      if (!Contains(declared, folder) && !ModuleNameOfFolder(folder).empty())
        out.push_back({ViolationKind::RowAgainstBuild, "the row of " + row->key + " (" + Page(row->line) + ") allows " +
                                                           AsInRow(folder) + ", which " + call +
                                                           " does not name: add " + ModuleNameOfFolder(folder) +
                                                           " to its MODULES or take it out of the row."});
  }
}

void LayerCheck::CheckUnused(const Usage& usage, std::vector<Violation>& out) const {
  for (const ModuleRow& row : table_.modules()) {
    const BuildModule* module = ModuleOfRow(row);
    // There is no build line to quote for such a row, and CheckRowsAgainstBuild has reported it.
    if (!module) continue;
    // No entry at all means that no file of the row made a permitted include of another module, so
    // everything the row lists is unused.
    const auto used = usage.includedByRow.find(row.key);
    for (const std::string& folder : row.mayInclude) {
      if (used != usage.includedByRow.end() && used->second.count(folder)) continue;
      out.push_back({ViolationKind::UnusedDependency,
                     "the row of " + row.key + " (" + Page(row.line) + ") and torvu_module(" + module->name + ") in " +
                         ModuleList::ListFileOf(*module) + " name " + AsInRow(folder) + ", but no file of " + row.key +
                         " includes it: take it out of both."});
    }
  }
}

// A module without a source list is found by its folder. One with a list shares its folder with
// other code, so it needs a wildcard row that fits every source: app/desktop_window.cpp leads to
// "app/desktop_*". The empty case must be split off first, because all_of holds for an empty list
// and any wildcard row would match. The first fitting row wins.
const ModuleRow* LayerCheck::RowOfModule(const BuildModule& module) const {
  for (const ModuleRow& row : table_.modules()) {
    if (module.sources.empty()) {
      if (row.key == module.dir) return &row;
      continue;
    }
    if (ArchitectureTable::NamesFiles(row.key) &&
        std::all_of(module.sources.begin(), module.sources.end(),
                    [&](const std::string& source) { return ArchitectureTable::PatternFits(row.key, source); }))
      return &row;
  }
  return nullptr;
}

// Compares addresses, so `row` must be an element of table_ and not a copy. Of two rows with the
// same key only the first can match; the second gets null.
const BuildModule* LayerCheck::ModuleOfRow(const ModuleRow& row) const {
  for (const BuildModule& module : modules_.modules())
    if (RowOfModule(module) == &row) return &module;
  return nullptr;
}

// An empty result means that no module has this folder, and callers use it as that test.
std::string LayerCheck::ModuleNameOfFolder(std::string_view folder) const {
  for (const BuildModule& module : modules_.modules())
    if (module.dir == folder) return module.name;
  return "";
}

}  // namespace torvu::architecture
