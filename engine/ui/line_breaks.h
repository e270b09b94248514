#pragma once
// Where text may be broken into lines, by the Unicode line-breaking rules as
// ICU implements them: between words, after a hyphen, between Chinese and
// Japanese characters (never before their closing punctuation), never inside
// a word. Offsets are UTF-8 byte offsets into the text given.
#include <cstddef>
#include <string_view>
#include <vector>

namespace torvu {

struct LineBreak {
  std::size_t offset;  // a line may start here
  bool mandatory;      // after a line or paragraph separator
};

// Every place a line may start, in order, ending with the text's length; the
// spaces before a break stay on the line that ends there.
std::vector<LineBreak> LineBreaks(std::string_view utf8);
// The boundaries between user-perceived characters (a letter with its marks,
// an emoji sequence), ending with the text's length: where a word too wide
// for any line is cut.
std::vector<std::size_t> CharacterBreaks(std::string_view utf8);

}  // namespace torvu
