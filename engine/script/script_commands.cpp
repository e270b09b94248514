/*
 * Splits script lines into words and keeps two tables, one of commands and one of dump sections,
 * which Register fills and Find searches by exact name. Each table is a static inside a function,
 * built on first use, so source files may register during static initialization in whatever order
 * they run.
 */
#include "engine/script/script_commands.h"

#include <cctype>
#include <charconv>

namespace torvu {

ScriptLine ScriptLine::Parse(std::string_view line) {
  ScriptLine parsed;
  parsed.text = std::string(line);
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i >= line.size()) break;
    std::size_t start = i;
    if (line[i] == '"') {
      std::size_t close = line.find('"', i + 1);
      i = close == std::string_view::npos ? line.size() : close + 1;
      // The length leaves out the quotes: `"ab"` spans 4 characters, less 2; an unclosed `"ab`
      // runs to the end of the line and spans 3, less 1.
      parsed.words.emplace_back(line.substr(start + 1, (i - start) - (close == std::string_view::npos ? 1 : 2)));
    } else {
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
      parsed.words.emplace_back(line.substr(start, i - start));
    }
    // For a quoted word this is the position of its opening quote, which lets Rest recognise a
    // wrapped text.
    parsed.starts.push_back(start);
  }
  return parsed;
}

std::string ScriptLine::Rest(std::size_t index) const {
  if (index >= starts.size()) return {};
  std::string rest = text.substr(starts[index]);
  while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back()))) rest.pop_back();
  // The size test keeps a lone quote from counting as both ends.
  if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') rest = rest.substr(1, rest.size() - 2);
  return rest;
}

namespace {
std::vector<ScriptCommands::Entry>& Table() {
  static std::vector<ScriptCommands::Entry> table;
  return table;
}
}  // namespace

void ScriptCommands::Register(std::string name, std::string usage, int minWords, ScriptCommand run) {
  Table().push_back({std::move(name), std::move(usage), minWords, std::move(run)});
}

// Of entries with the same name the first registered is found. The pointer leads into the vector,
// so a later Register may invalidate it.
const ScriptCommands::Entry* ScriptCommands::Find(std::string_view name) {
  for (const auto& entry : Table())
    if (entry.name == name) return &entry;
  return nullptr;
}

const std::vector<ScriptCommands::Entry>& ScriptCommands::All() { return Table(); }

namespace {
std::vector<ScriptDumpSections::Entry>& Sections() {
  static std::vector<ScriptDumpSections::Entry> sections;
  return sections;
}
}  // namespace

void ScriptDumpSections::Register(std::string name, std::string usage, std::function<void(ScriptContext&)> print) {
  Sections().push_back({std::move(name), std::move(usage), std::move(print)});
}

const ScriptDumpSections::Entry* ScriptDumpSections::Find(std::string_view name) {
  for (const auto& entry : Sections())
    if (entry.name == name) return &entry;
  return nullptr;
}

const std::vector<ScriptDumpSections::Entry>& ScriptDumpSections::All() { return Sections(); }

bool ParseScriptNumber(std::string_view word, float* value) {
  const char* end = word.data() + word.size();
  auto [stop, failure] = std::from_chars(word.data(), end, *value);
  // The whole word must be consumed: "12px" is refused, though `*value` has by then become 12. An
  // empty word fails too and leaves `*value` as it was.
  return failure == std::errc() && stop == end;
}

}  // namespace torvu
