/*
 * Shapes text one newline-separated line at a time: bytes are decoded to code points, the letters
 * are joined through fribidi, and the result is encoded again. Digit replacement and the dropping
 * of marks happen during decoding, so the joining step sees the characters that will be drawn.
 */
#include "engine/ui/arabic_text.h"

#include <fribidi.h>
#include <utf8proc.h>

#include <vector>

namespace torvu {

namespace {
constexpr FriBidiChar kReplacementCharacter = 0xFFFD;
// Where fribidi's lam-alef ligature absorbed the alef.
constexpr FriBidiChar kZeroWidthNoBreakSpace = 0xFEFF;

// The block test comes first so that combining marks of other scripts, such as an accent on a
// Latin letter, survive when diacritics are hidden.
bool IsArabicCombiningMark(utf8proc_int32_t c) {
  const bool arabicBlock = (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x08FF);
  return arabicBlock && utf8proc_category(c) == UTF8PROC_CATEGORY_MN;
}

FriBidiChar Digit(utf8proc_int32_t c, ArabicDigits digits) {
  if (c < '0' || c > '9') return static_cast<FriBidiChar>(c);
  switch (digits) {
    // '3' becomes 0x0660 + 3 = U+0663.
    case ArabicDigits::ArabicIndic: return 0x0660 + static_cast<FriBidiChar>(c - '0');
    case ArabicDigits::ExtendedArabicIndic: return 0x06F0 + static_cast<FriBidiChar>(c - '0');
    case ArabicDigits::Western: break;
  }
  return static_cast<FriBidiChar>(c);
}

std::vector<FriBidiChar> Decode(std::string_view utf8, const ArabicShaping& shaping) {
  std::vector<FriBidiChar> line;
  for (std::size_t i = 0; i < utf8.size();) {
    utf8proc_int32_t code = -1;
    utf8proc_ssize_t length = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(utf8.data() + i),
                                               static_cast<utf8proc_ssize_t>(utf8.size() - i), &code);
    // Skipping a single byte guarantees progress and lets decoding pick up again at the next valid
    // character.
    if (length <= 0) {
      line.push_back(kReplacementCharacter);
      ++i;
      continue;
    }
    i += static_cast<std::size_t>(length);
    if (!shaping.showDiacritics && IsArabicCombiningMark(code)) continue;
    line.push_back(Digit(code, shaping.digits));
  }
  return line;
}

void Encode(const std::vector<FriBidiChar>& line, std::string& out) {
  for (FriBidiChar c : line) {
    // Lam and alef become a ligature plus this filler, since shaping keeps the line's length; only
    // the ligature is written. The same character in the input is dropped as well.
    if (c == kZeroWidthNoBreakSpace) continue;
    utf8proc_uint8_t buffer[4];
    utf8proc_ssize_t length = utf8proc_encode_char(static_cast<utf8proc_int32_t>(c), buffer);
    out.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(length));
  }
}

// One line: its letters joined into their presentation forms, still in
// reading order; the label puts the line in display order (bidi_text.h).
void ShapeLine(std::vector<FriBidiChar>& line) {
  if (line.empty()) return;
  const auto length = static_cast<FriBidiStrIndex>(line.size());
  std::vector<FriBidiCharType> types(line.size());
  std::vector<FriBidiBracketType> brackets(line.size());
  std::vector<FriBidiLevel> levels(line.size());
  std::vector<FriBidiArabicProp> joining(line.size());
  fribidi_get_bidi_types(line.data(), length, types.data());
  fribidi_get_bracket_types(line.data(), length, types.data(), brackets.data());
  // The base direction is fixed here, whatever the line's first letter; the levels serve joining
  // and shaping only, and nothing is reordered.
  FriBidiParType direction = FRIBIDI_PAR_RTL;
  // Zero means failure: the line then keeps its unjoined letters and is still written.
  if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction, levels.data())) return;
  fribidi_get_joining_types(line.data(), length, joining.data());
  // Joining refines the types found just above into the form each letter takes from its
  // neighbours, which shaping then reads, so these calls must keep their order.
  fribidi_join_arabic(types.data(), length, levels.data(), joining.data());
  // Only the Arabic forms: mirroring brackets belongs to the display order.
  fribidi_shape(FRIBIDI_FLAGS_ARABIC, levels.data(), length, joining.data(), line.data());
}
}  // namespace

std::string ShapeArabicText(std::string_view logical, const ArabicShaping& shaping) {
  std::string shaped;
  // Presentation forms take three bytes in UTF-8 where basic Arabic letters take two.
  shaped.reserve(logical.size() * 2);
  std::size_t start = 0;
  while (true) {
    const std::size_t end = logical.find('\n', start);
    // On the last line `end` is npos and the count is huge; substr cuts it to what remains.
    std::vector<FriBidiChar> line = Decode(logical.substr(start, end - start), shaping);
    ShapeLine(line);
    Encode(line, shaped);
    // Leaving before the newline is added keeps the number of newlines: "a\n" gives "a", a
    // newline, then an empty last line.
    if (end == std::string_view::npos) break;
    shaped += '\n';
    start = end + 1;
  }
  return shaped;
}

}  // namespace torvu
