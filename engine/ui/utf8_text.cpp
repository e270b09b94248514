/*
 * Walks UTF-8 text one code point at a time to count, cut, filter, trim and change case. Each loop
 * steps by the length DecodeAt reports, which is at least one, so malformed input cannot stall it.
 * The case functions share MapCodePoints and differ only in the mapping they pass, while the
 * filters copy the original bytes of what they keep. Functions returning a view point into the
 * caller's text, which must outlive the result.
 */
#include "engine/ui/utf8_text.h"

#include <utf8proc.h>

namespace torvu {

namespace {
constexpr utf8proc_int32_t kDottedCapitalI = 0x0130;
constexpr utf8proc_int32_t kDotlessSmallI = 0x0131;

// The code point at `i` and its length in bytes; a negative code point for an
// invalid byte, which then counts as one.
struct Decoded {
  utf8proc_int32_t code;
  std::size_t length;
};

Decoded DecodeAt(std::string_view s, std::size_t i) {
  utf8proc_int32_t code = -1;
  const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(s.data() + i);
  utf8proc_ssize_t length = utf8proc_iterate(bytes, static_cast<utf8proc_ssize_t>(s.size() - i), &code);
  // Only one byte is consumed on failure, so decoding resumes at the very next one: in the bytes
  // C3 41, C3 gives {-1, 1} and the 'A' after it is still read.
  if (length <= 0) return {-1, 1};
  return {code, static_cast<std::size_t>(length)};
}

void Append(utf8proc_int32_t code, std::string& out) {
  utf8proc_uint8_t buffer[4];
  utf8proc_ssize_t length = utf8proc_encode_char(code, buffer);
  out.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(length));
}

template <class Map>
std::string MapCodePoints(std::string_view utf8, Map map) {
  std::string mapped;
  // A first guess only, since a mapping can change the byte length: 'I' takes one byte, U+0131
  // two.
  mapped.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    Decoded d = DecodeAt(utf8, i);
    if (d.code < 0) mapped += utf8[i];
    else Append(map(d.code), mapped);
    i += d.length;
  }
  return mapped;
}
}  // namespace

std::size_t CodePointCount(std::string_view utf8) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < utf8.size(); i += DecodeAt(utf8, i).length) ++count;
  return count;
}

std::string_view FirstCodePoints(std::string_view utf8, std::size_t count) {
  std::size_t i = 0;
  for (std::size_t seen = 0; i < utf8.size() && seen < count; ++seen) i += DecodeAt(utf8, i).length;
  return utf8.substr(0, i);
}

void DropLastCodePoint(std::string& utf8) {
  std::size_t last = 0;
  // Decoding runs forwards, so `last` ends at the start of the final code point. For "aé" (3
  // bytes) it goes 0, then 1, and one byte stays; empty text stays empty.
  for (std::size_t i = 0; i < utf8.size(); i += DecodeAt(utf8, i).length) last = i;
  utf8.resize(last);
}

std::string WithoutControlCharacters(std::string_view utf8) {
  std::string kept;
  for (std::size_t i = 0; i < utf8.size();) {
    Decoded d = DecodeAt(utf8, i);
    // Invalid bytes are kept here, whereas PrintableOneLine replaces them.
    if (d.code < 0 || utf8proc_category(d.code) != UTF8PROC_CATEGORY_CC) kept.append(utf8.substr(i, d.length));
    i += d.length;
  }
  return kept;
}

namespace {
constexpr utf8proc_int32_t kReplacementCharacter = 0xFFFD;

bool BreaksOneLine(utf8proc_int32_t code) {
  const utf8proc_category_t category = utf8proc_category(code);
  if (category == UTF8PROC_CATEGORY_CC || category == UTF8PROC_CATEGORY_ZL || category == UTF8PROC_CATEGORY_ZP)
    return true;
  // These directional marks have the format category, so the test above does not catch them.
  return (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

bool IsSpace(const Decoded& d) { return d.code >= 0 && utf8proc_category(d.code) == UTF8PROC_CATEGORY_ZS; }
}  // namespace

std::string PrintableOneLine(std::string_view utf8) {
  std::string kept;
  kept.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    Decoded d = DecodeAt(utf8, i);
    if (d.code < 0) Append(kReplacementCharacter, kept);
    else if (!BreaksOneLine(d.code)) kept.append(utf8.substr(i, d.length));
    i += d.length;
  }
  return kept;
}

std::string_view TrimmedSpaces(std::string_view utf8) {
  std::size_t first = 0;
  while (first < utf8.size()) {
    Decoded d = DecodeAt(utf8, first);
    if (!IsSpace(d)) break;
    first += d.length;
  }
  // `end` moves only past code points that are not spaces, so inner spaces survive: " a b " gives
  // first 1 and end 4, hence "a b". Text of spaces alone leaves first at the size and yields an
  // empty view.
  std::size_t end = first;
  for (std::size_t i = first; i < utf8.size();) {
    Decoded d = DecodeAt(utf8, i);
    i += d.length;
    if (!IsSpace(d)) end = i;
  }
  return utf8.substr(first, end - first);
}

std::string LowerCase(std::string_view utf8, CaseRules rules) {
  return MapCodePoints(utf8, [rules](utf8proc_int32_t c) {
    if (rules == CaseRules::Turkic && c == 'I') return kDotlessSmallI;
    return utf8proc_tolower(c);
  });
}

std::string UpperCase(std::string_view utf8, CaseRules rules) {
  return MapCodePoints(utf8, [rules](utf8proc_int32_t c) {
    if (rules == CaseRules::Turkic && c == 'i') return kDottedCapitalI;
    return utf8proc_toupper(c);
  });
}

std::string FoldCase(std::string_view utf8) { return LowerCase(utf8); }

bool EqualIgnoringCase(std::string_view a, std::string_view b) { return FoldCase(a) == FoldCase(b); }

}  // namespace torvu
