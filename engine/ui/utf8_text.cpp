#include "engine/ui/utf8_text.h"

namespace torvu {

namespace {
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the sequence that starts with `lead`, 1 for a stray byte.
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

// Decodes the code point at `i`; false (one byte consumed) for an invalid sequence.
bool Decode(std::string_view s, std::size_t& i, char32_t& code) {
  auto lead = static_cast<unsigned char>(s[i]);
  std::size_t length = SequenceLength(lead);
  if (length == 1 || i + length > s.size()) {
    code = lead;
    ++i;
    return lead < 0x80;
  }
  code = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    auto byte = static_cast<unsigned char>(s[i + k]);
    if (!IsContinuation(byte)) {
      code = lead;
      ++i;
      return false;
    }
    code = (code << 6) | (byte & 0x3F);
  }
  i += length;
  return true;
}

void Encode(char32_t code, std::string& out) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Upper case letters whose lower case follows them directly, in the ranges where they alternate.
bool IsUpperOfPair(char32_t c) {
  if ((c >= 0x0100 && c <= 0x0137) || (c >= 0x014A && c <= 0x0177)) return c % 2 == 0;
  if ((c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E)) return c % 2 == 1;
  if ((c >= 0x0460 && c <= 0x0481) || (c >= 0x048A && c <= 0x04BF)) return c % 2 == 0;
  if ((c >= 0x1E00 && c <= 0x1E95) || (c >= 0x1EA0 && c <= 0x1EFF)) return c % 2 == 0;
  return false;
}

char32_t ToLower(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c >= 0x00C0 && c <= 0x00DE && c != 0x00D7) return c + 32;  // Latin-1
  if (c == 0x0130) return 'i';
  if (c == 0x0178) return 0x00FF;
  if (IsUpperOfPair(c)) return c + 1;
  if (c >= 0x0391 && c <= 0x03A9 && c != 0x03A2) return c + 32;  // Greek
  if (c == 0x0386) return 0x03AC;
  if (c >= 0x0388 && c <= 0x038A) return c + 37;
  if (c == 0x038C) return 0x03CC;
  if (c == 0x038E || c == 0x038F) return c + 63;
  if (c >= 0x0410 && c <= 0x042F) return c + 32;  // Cyrillic
  if (c >= 0x0400 && c <= 0x040F) return c + 80;
  return c;
}
}  // namespace

std::size_t CodePointCount(std::string_view utf8) {
  std::size_t count = 0;
  for (char c : utf8) count += IsContinuation(static_cast<unsigned char>(c)) ? 0 : 1;
  return count;
}

std::string_view FirstCodePoints(std::string_view utf8, std::size_t count) {
  std::size_t i = 0;
  for (std::size_t seen = 0; i < utf8.size(); ++i) {
    if (IsContinuation(static_cast<unsigned char>(utf8[i]))) continue;
    if (seen++ == count) break;
  }
  return utf8.substr(0, i);
}

void DropLastCodePoint(std::string& utf8) {
  while (!utf8.empty() && IsContinuation(static_cast<unsigned char>(utf8.back()))) utf8.pop_back();
  if (!utf8.empty()) utf8.pop_back();
}

std::string WithoutControlCharacters(std::string_view utf8) {
  std::string kept;
  for (char c : utf8)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) kept += c;
  return kept;
}

std::string FoldCase(std::string_view utf8) {
  std::string folded;
  folded.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    std::size_t start = i;
    char32_t code;
    if (Decode(utf8, i, code)) Encode(ToLower(code), folded);
    else folded.append(utf8.substr(start, i - start));
  }
  return folded;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) { return FoldCase(a) == FoldCase(b); }

}  // namespace torvu
