#pragma once
// UTF-8 helpers for text inputs, for matching labels without case and for
// upper-casing labels in any script, by the Unicode character database.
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
// Text fit for a one-line label: each byte that is not part of a valid UTF-8
// sequence becomes U+FFFD; control characters, line and paragraph separators
// and the bidirectional embeddings, overrides and isolates are dropped.
std::string PrintableOneLine(std::string_view utf8);
// Without the space separators (category Zs: space, no-break space,
// ideographic space...) at either end.
std::string_view TrimmedSpaces(std::string_view utf8);

// Turkish and Azerbaijani pair dotted i with dotted capital I (i/İ) and
// dotless ı with dotless I (ı/I); every other language uses the default pairs.
enum class CaseRules { Default, Turkic };

// Unicode simple case mappings, one code point for one; invalid bytes are kept as they are.
std::string LowerCase(std::string_view utf8, CaseRules rules = CaseRules::Default);
std::string UpperCase(std::string_view utf8, CaseRules rules = CaseRules::Default);
// Lower case, for comparing texts without case.
std::string FoldCase(std::string_view utf8);
bool EqualIgnoringCase(std::string_view a, std::string_view b);

}  // namespace torvu
