/*
 * Picks the #include directives out of a source text line by line, without running a preprocessor.
 * ReadIncludes cuts the text at newlines and counts them, CodeOfLine cuts a line at the first
 * block comment opened on it, and ParseInclude reads the path from what is left. One bool tells
 * the next line whether it begins inside a comment, so lines must go through in order.
 */
#include "tests/architecture/include_lines.h"

#include <cctype>

namespace torvu::architecture {

namespace {

std::string_view TrimFront(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  return text;
}

// Leaves `inComment` saying whether the line ends inside a block comment, and
// gives back the part of the line before any comment opened on it.
std::string_view CodeOfLine(std::string_view line, bool& inComment) {
  std::string_view code;
  bool codeTaken = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (inComment) {
      if (line.compare(i, 2, "*/") == 0) {
        inComment = false;
        ++i;
      }
      continue;
    }
    if (line[i] == '"' || line[i] == '\'') {  // a literal's "/*" opens no comment
      const char quote = line[i];
      for (++i; i < line.size() && line[i] != quote; ++i)
        if (line[i] == '\\') ++i;
      continue;
    }
    if (line.compare(i, 2, "//") == 0) break;
    if (line.compare(i, 2, "/*") == 0) {
      if (!codeTaken) code = line.substr(0, i);
      codeTaken = true;
      inComment = true;
      ++i;
    }
  }
  return codeTaken ? code : line;
}

bool ParseInclude(std::string_view code, IncludeLine& include) {
  code = TrimFront(code);
  if (code.empty() || code.front() != '#') return false;
  code = TrimFront(code.substr(1));
  constexpr std::string_view keyword = "include";
  if (code.substr(0, keyword.size()) != keyword) return false;
  code = TrimFront(code.substr(keyword.size()));
  // "#include_next <a.h>" has "_next <a.h>" left here and is turned away, as is a macro's name.
  if (code.empty() || (code.front() != '"' && code.front() != '<')) return false;
  const char close = code.front() == '"' ? '"' : '>';
  const std::size_t end = code.find(close, 1);
  if (end == std::string_view::npos) return false;
  // For "a.h" in its quotes end is 4, so three characters are taken from position 1.
  include.path = std::string(code.substr(1, end - 1));
  include.angled = close == '>';
  return true;
}

}  // namespace

std::vector<IncludeLine> ReadIncludes(std::string_view text) {
  std::vector<IncludeLine> includes;
  bool inComment = false;
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++number;
    const bool startsInComment = inComment;
    const std::string_view code = CodeOfLine(line, inComment);
    IncludeLine include;
    include.line = number;
    if (!startsInComment && ParseInclude(code, include)) includes.push_back(include);
  }
  return includes;
}

}  // namespace torvu::architecture
