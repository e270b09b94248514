#pragma once
// Small UTF-8 helpers for text inputs and for matching labels without case.
#include <cstddef>
#include <string>
#include <string_view>

namespace torvu {

std::size_t CodePointCount(std::string_view utf8);
// The first `count` code points of `utf8`.
std::string_view FirstCodePoints(std::string_view utf8, std::size_t count);
void DropLastCodePoint(std::string& utf8);
// Without control characters (line breaks, tabs, escapes), as typed into a one-line input.
std::string WithoutControlCharacters(std::string_view utf8);
// Lower case for the Latin, Greek and Cyrillic letters of the interface
// languages; other characters and invalid bytes are kept as they are.
std::string FoldCase(std::string_view utf8);
bool EqualIgnoringCase(std::string_view a, std::string_view b);

}  // namespace torvu
