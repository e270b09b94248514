#pragma once
// Text that holds right-to-left letters (Arabic, Urdu) is kept in reading
// order; a label puts each of its lines in display order, left to right, once
// the paragraph has been broken into lines, so that the first words read
// stand on the first line. The paragraph's direction is its first strong
// letter's (left to right when it has none); digits and Latin words inside a
// right-to-left line keep their own order, and brackets are mirrored.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace torvu {

struct ByteRange {
  std::size_t begin = 0;
  std::size_t end = 0;
};

// True when `utf8` holds a right-to-left letter (bidirectional class R or AL).
bool HasRightToLeft(std::string_view utf8);
// Each of `lines` (byte ranges of `paragraph`, in order, on character
// boundaries) in display order. Text without right-to-left letters comes back
// as it is; invalid bytes become U+FFFD.
std::vector<std::string> DisplayOrderLines(std::string_view paragraph, const std::vector<ByteRange>& lines);
// One line on its own: DisplayOrderLines with the whole text as the only line.
std::string DisplayOrder(std::string_view line);

}  // namespace torvu
