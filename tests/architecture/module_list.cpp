/*
 * Turns the module list text into BuildModule records and answers lookups over them. Parse cuts
 * the text into lines, Fields cuts a line at its bars, and Words splits a field at white space. A
 * malformed line becomes a message in the caller's errors while the lines after it are still read.
 * Named and FolderOf then search the finished list.
 */
#include "tests/architecture/module_list.h"

#include <sstream>

namespace torvu::architecture {

namespace {

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::istringstream stream{std::string(text)};
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

// Empty fields are kept, so "a|b||" gives four fields with the last two empty. Parse needs that
// for a module with no named sources or no dependencies.
std::vector<std::string> Fields(std::string_view line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = line.find('|', start);
    fields.emplace_back(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return fields;
    start = end + 1;
  }
}

}  // namespace

ModuleList ModuleList::Parse(std::string_view text, std::vector<std::string>& errors) {
  ModuleList list;
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++number;
    // A blank line is skipped only after it is counted, so the number in a message still matches
    // the text.
    if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
    const std::vector<std::string> fields = Fields(line);
    if (fields.size() != 4 || Words(fields[0]).size() != 1 || Words(fields[1]).size() != 1) {
      errors.push_back("module list line " + std::to_string(number) +
                       " is not \"name|folder|sources|modules\": " + std::string(line));
      continue;
    }
    list.modules_.push_back({Words(fields[0])[0], Words(fields[1])[0], Words(fields[2]), Words(fields[3])});
  }
  return list;
}

const BuildModule* ModuleList::Named(std::string_view name) const {
  for (const BuildModule& module : modules_)
    if (module.name == name) return &module;
  return nullptr;
}

std::string ModuleList::FolderOf(std::string_view path) const {
  std::string best;
  for (const BuildModule& module : modules_) {
    const std::string& dir = module.dir;
    // The slash check keeps "game/menus" from claiming "game/menus_old/a.h"; a path equal to the
    // folder itself is not held by it either.
    if (path.size() > dir.size() && path.substr(0, dir.size()) == dir && path[dir.size()] == '/' &&
        dir.size() > best.size())
      best = dir;
  }
  return best;
}

std::string ModuleList::ListFileOf(const BuildModule& module) {
  return module.dir.substr(0, module.dir.find('/')) + "/CMakeLists.txt";
}

}  // namespace torvu::architecture
