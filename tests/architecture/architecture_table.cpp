/*
 * Reads the module and library tables out of a markdown page and then answers which row governs a
 * source file or an included header. Parse goes line by line: a header row chooses the kind of
 * table, and the rows below it are split into cells, stripped of notes and stored in page order.
 * Mistakes are added to the caller's error list and reading goes on, so one pass reports them all.
 * Both lookups return pointers into the table's own rows, which must outlive their use.
 */
#include "tests/architecture/architecture_table.h"

#include <array>
#include <cctype>

namespace torvu::architecture {

namespace {

constexpr std::array<std::string_view, 3> kLayersInRows = {"engine", "packages", "game"};

// The casts matter: isspace is undefined for negative values, which the bytes of non-ASCII text
// can be where char is signed.
std::string Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return std::string(text);
}

// Text in parentheses says why; it is for people and is dropped here, with
// the backticks of code names.
std::string WithoutNotes(std::string_view text) {
  std::string kept;
  // Counts nesting, so "core (a (b)), `ui`" becomes "core , ui". A stray closing parenthesis is
  // kept, while an unclosed opening one drops the rest of the text.
  int depth = 0;
  for (char c : text) {
    if (c == '(')
      ++depth;
    else if (c == ')' && depth > 0)
      --depth;
    else if (depth == 0 && c != '`')
      kept += c;
  }
  return Trim(kept);
}

// Empty parts are kept and there is at least one part, even for empty text. Parse counts lines by
// this, and row checks count cells by it.
std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(Trim(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start)));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

std::vector<std::string> Cells(std::string_view line) {
  std::string_view inner = line;
  // Needs a line that starts with a bar, which Parse has checked. Dropping the outer bars makes "|
  // a | b |" two cells instead of four.
  inner.remove_prefix(1);
  if (!inner.empty() && inner.back() == '|') inner.remove_suffix(1);
  return Split(inner, '|');
}

bool IsNothing(std::string_view cell) { return cell.empty() || cell == "—" || cell == "-"; }

bool IsModuleName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name)
    if (!std::islower(static_cast<unsigned char>(c)) && !std::isdigit(static_cast<unsigned char>(c)) && c != '_')
      return false;
  return true;
}

std::string LayerOfKey(std::string_view key) { return std::string(key.substr(0, key.find('/'))); }

// "game core, services; packages tween; engine ui, core": groups by layer; a
// group that names no layer is of the row's own.
std::vector<std::string> ReadMayInclude(std::string_view cell, std::string_view ownLayer, int line,
                                        std::vector<std::string>& errors) {
  std::vector<std::string> folders;
  const std::string text = WithoutNotes(cell);
  if (IsNothing(text)) return folders;
  for (const std::string& group : Split(text, ';')) {
    // In a row of layer game, "core; packages tween, horse" gives game/core, packages/tween and
    // packages/horse. The layer holds for its whole group and falls back to the row's own at the
    // next semicolon.
    std::string layer(ownLayer);
    std::string names = group;
    const std::size_t space = group.find(' ');
    for (std::string_view candidate : kLayersInRows)
      if (space != std::string::npos && group.substr(0, space) == candidate) {
        layer = candidate;
        names = Trim(std::string_view(group).substr(space + 1));
      }
    for (const std::string& name : Split(names, ',')) {
      // An empty name fails as well, so a trailing comma or semicolon is reported here, whereas
      // ReadList skips empty items silently.
      if (!IsModuleName(name)) {
        errors.push_back("ARCHITECTURE.md:" + std::to_string(line) + ": \"" + name +
                         "\" is not a module name; a group reads \"LAYER name, name\" with LAYER engine, packages or "
                         "game (left out for the row's own layer), and reasons go in parentheses");
        continue;
      }
      folders.push_back(layer + "/" + name);
    }
  }
  return folders;
}

std::vector<std::string> ReadList(std::string_view cell) {
  std::vector<std::string> items;
  const std::string text = WithoutNotes(cell);
  if (IsNothing(text)) return items;
  for (const std::string& item : Split(text, ','))
    if (!item.empty()) items.push_back(item);
  return items;
}

enum class TableKind { None, Modules, Libraries };

TableKind KindOfHeader(const std::vector<std::string>& cells) {
  if (cells.size() == 2 && cells[0] == "module" && cells[1] == "may include") return TableKind::Modules;
  if (cells.size() == 3 && cells[0] == "library" && cells[1] == "headers" && cells[2] == "only in")
    return TableKind::Libraries;
  return TableKind::None;
}

// Matches the dashes under a header; a row whose cells are all empty passes too and is skipped.
bool IsRuleRow(const std::vector<std::string>& cells) {
  for (const std::string& cell : cells)
    if (cell.find_first_not_of("-: ") != std::string::npos) return false;
  return true;
}

}  // namespace

bool ArchitectureTable::PatternFits(std::string_view pattern, std::string_view text) {
  if (pattern.empty()) return text.empty();
  if (pattern.front() == '*') {
    for (std::size_t skip = 0; skip <= text.size(); ++skip) {
      if (skip > 0 && text[skip - 1] == '/') return false;  // a wildcard stays inside one folder
      if (PatternFits(pattern.substr(1), text.substr(skip))) return true;
    }
    return false;
  }
  return !text.empty() && text.front() == pattern.front() && PatternFits(pattern.substr(1), text.substr(1));
}

ArchitectureTable ArchitectureTable::Parse(std::string_view page, std::vector<std::string>& errors) {
  ArchitectureTable table;
  TableKind kind = TableKind::None;
  bool sawModules = false;
  bool sawLibraries = false;
  int number = 0;
  for (const std::string& raw : Split(page, '\n')) {
    ++number;
    // Any line without a leading bar ends the table, so the next one needs its own header. Lines
    // arrive trimmed, so indented tables count.
    if (raw.empty() || raw.front() != '|') {
      kind = TableKind::None;
      continue;
    }
    const std::vector<std::string> cells = Cells(raw);
    // Under an unknown header the kind stays None, so each further row is tried as a header and
    // tables of other shapes are passed over without errors.
    if (kind == TableKind::None) {
      kind = KindOfHeader(cells);
      sawModules = sawModules || kind == TableKind::Modules;
      sawLibraries = sawLibraries || kind == TableKind::Libraries;
      continue;
    }
    if (IsRuleRow(cells)) continue;
    const std::string where = "ARCHITECTURE.md:" + std::to_string(number);
    if (kind == TableKind::Modules) {
      if (cells.size() != 2) {
        errors.push_back(where + ": a module row has two cells, the module and what it may include");
        continue;
      }
      ModuleRow row{WithoutNotes(cells[0]), number, {}};
      // The key has to be filled in first, because its layer is the default for the groups read
      // here.
      row.mayInclude = ReadMayInclude(cells[1], LayerOfKey(row.key), number, errors);
      table.modules_.push_back(row);
    } else {
      if (cells.size() != 3) {
        errors.push_back(
            where + ": a library row has three cells: the library, its headers, the modules that may include them");
        continue;
      }
      table.libraries_.push_back({WithoutNotes(cells[0]), number, ReadList(cells[1]), ReadList(cells[2])});
    }
  }
  // Only the header is asked for; a table with no rows satisfies this.
  if (!sawModules) errors.push_back("ARCHITECTURE.md: no table headed \"| module | may include |\"");
  if (!sawLibraries) errors.push_back("ARCHITECTURE.md: no table headed \"| library | headers | only in |\"");
  return table;
}

// Rows that name files win over folder rows. Otherwise the deepest folder wins:
// "engine/ui/text/font.cpp" tries "engine/ui/text", then "engine/ui", then "engine", and gives
// null when no slash is left.
const ModuleRow* ArchitectureTable::RowOfFile(std::string_view path) const {
  for (const ModuleRow& row : modules_)
    if (NamesFiles(row.key) && PatternFits(row.key, path)) return &row;
  std::string_view folder = path;
  while (true) {
    const std::size_t slash = folder.rfind('/');
    if (slash == std::string_view::npos) return nullptr;
    folder = folder.substr(0, slash);
    for (const ModuleRow& row : modules_)
      if (row.key == folder) return &row;
  }
}

const LibraryRow* ArchitectureTable::LibraryOf(std::string_view header) const {
  for (const LibraryRow& row : libraries_)
    for (const std::string& pattern : row.headers) {
      const bool isFolder = !pattern.empty() && pattern.back() == '/';
      if (isFolder ? header.substr(0, pattern.size()) == pattern : PatternFits(pattern, header)) return &row;
    }
  return nullptr;
}

}  // namespace torvu::architecture
