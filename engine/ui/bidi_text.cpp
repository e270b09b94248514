/*
 * Turns the byte ranges of a paragraph's lines into strings in display order. Text without
 * right-to-left letters is copied straight through. Otherwise the paragraph is decoded once and
 * its embedding levels are worked out as a whole, then each line is reordered in place within the
 * shared character array and encoded. The byte offsets kept while decoding translate the ranges
 * into character indexes.
 */
#include "engine/ui/bidi_text.h"

#include <fribidi.h>
#include <utf8proc.h>

#include <algorithm>

namespace torvu {

namespace {
constexpr FriBidiChar kReplacementCharacter = 0xFFFD;

// The paragraph's characters and the byte offset each starts at (one more at the end).
struct Decoded {
  // Mirroring and reordering change `chars` but not its length, and a line moves characters only
  // within its own range, so `offsets` still marks the line boundaries.
  std::vector<FriBidiChar> chars;
  std::vector<std::size_t> offsets;
};

Decoded Decode(std::string_view utf8) {
  Decoded decoded;
  for (std::size_t i = 0; i < utf8.size();) {
    utf8proc_int32_t code = -1;
    utf8proc_ssize_t length = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(utf8.data() + i),
                                               static_cast<utf8proc_ssize_t>(utf8.size() - i), &code);
    decoded.offsets.push_back(i);
    if (length <= 0) {
      decoded.chars.push_back(kReplacementCharacter);
      ++i;
      continue;
    }
    decoded.chars.push_back(static_cast<FriBidiChar>(code));
    i += static_cast<std::size_t>(length);
  }
  // With this closing entry, a range ending at the paragraph's last byte maps to the character
  // count.
  decoded.offsets.push_back(utf8.size());
  return decoded;
}

std::string Encode(const FriBidiChar* chars, std::size_t count) {
  std::string out;
  for (std::size_t i = 0; i < count; ++i) {
    utf8proc_uint8_t buffer[4];
    utf8proc_ssize_t length = utf8proc_encode_char(static_cast<utf8proc_int32_t>(chars[i]), buffer);
    out.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(length));
  }
  return out;
}

// The character index at byte `offset`: the first character starting there or after.
FriBidiStrIndex IndexAt(const Decoded& decoded, std::size_t offset) {
  // A one-byte letter followed by a two-byte one has offsets {0, 1, 3}: byte 1 gives index 1,
  // bytes 2 and 3 give 2. The search leaves out the closing entry, so an offset past the end also
  // gives 2.
  auto at = std::lower_bound(decoded.offsets.begin(), decoded.offsets.end() - 1, offset);
  return static_cast<FriBidiStrIndex>(at - decoded.offsets.begin());
}
}  // namespace

bool HasRightToLeft(std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size();) {
    auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte < 0x80) {  // ASCII has no right-to-left letter
      ++i;
      continue;
    }
    utf8proc_int32_t code = -1;
    utf8proc_ssize_t length = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(utf8.data() + i),
                                               static_cast<utf8proc_ssize_t>(utf8.size() - i), &code);
    if (length <= 0) {
      ++i;
      continue;
    }
    // The letter test is needed as well, because explicit controls such as a right-to-left
    // embedding carry the direction without being letters.
    if (FRIBIDI_IS_RTL(fribidi_get_bidi_type(static_cast<FriBidiChar>(code))) &&
        FRIBIDI_IS_LETTER(fribidi_get_bidi_type(static_cast<FriBidiChar>(code))))
      return true;
    i += static_cast<std::size_t>(length);
  }
  return false;
}

std::vector<std::string> DisplayOrderLines(std::string_view paragraph, const std::vector<ByteRange>& lines) {
  std::vector<std::string> shown;
  if (!HasRightToLeft(paragraph)) {
    // The bytes are copied undecoded. A range must begin within the paragraph, as substr throws
    // beyond its end.
    for (const ByteRange& line : lines) shown.emplace_back(paragraph.substr(line.begin, line.end - line.begin));
    return shown;
  }
  Decoded decoded = Decode(paragraph);
  const auto length = static_cast<FriBidiStrIndex>(decoded.chars.size());
  std::vector<FriBidiCharType> types(decoded.chars.size());
  std::vector<FriBidiBracketType> brackets(decoded.chars.size());
  std::vector<FriBidiLevel> levels(decoded.chars.size());
  fribidi_get_bidi_types(decoded.chars.data(), length, types.data());
  fribidi_get_bracket_types(decoded.chars.data(), length, types.data(), brackets.data());
  // ON lets fribidi take the direction from the first strong letter and write it back here. Every
  // line is then ordered by it, even one holding only Latin words.
  FriBidiParType direction = FRIBIDI_PAR_ON;
  bool leveled = fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction,
                                                     levels.data()) != 0;
  // Levels are indexed by reading position, so mirroring has to come before any line is reordered.
  if (leveled) fribidi_shape_mirroring(levels.data(), length, decoded.chars.data());
  for (const ByteRange& line : lines) {
    FriBidiStrIndex begin = IndexAt(decoded, line.begin), end = IndexAt(decoded, line.end);
    // A negative length would turn into a huge count in the cast below.
    if (end < begin) end = begin;
    // A failure (no memory) leaves the line in reading order.
    if (leveled && end > begin) {
      // The arrays cover the whole paragraph and `begin` is the offset into them. Since the
      // characters move in place, overlapping ranges would reorder some of them twice.
      [[maybe_unused]] FriBidiLevel reordered = fribidi_reorder_line(
          FRIBIDI_FLAGS_DEFAULT, types.data(), end - begin, begin, direction, levels.data(), decoded.chars.data(),
          nullptr);
    }
    shown.push_back(Encode(decoded.chars.data() + begin, static_cast<std::size_t>(end - begin)));
  }
  return shown;
}

std::string DisplayOrder(std::string_view line) {
  // One range always yields one string, even for empty text, so front() has an element.
  return DisplayOrderLines(line, {{0, line.size()}}).front();
}

}  // namespace torvu
