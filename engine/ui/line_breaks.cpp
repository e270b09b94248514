#include "engine/ui/line_breaks.h"

#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include <memory>

#include "engine/core/log.h"

namespace torvu {

namespace {
struct BreakIteratorCloser {
  void operator()(UBreakIterator* iterator) const { ubrk_close(iterator); }
};
using BreakIterator = std::unique_ptr<UBreakIterator, BreakIteratorCloser>;

// Opening an iterator loads and compiles its rules: one of each kind is kept.
UBreakIterator* SharedIterator(UBreakIteratorType type) {
  static BreakIterator lines, characters;
  BreakIterator& kept = type == UBRK_LINE ? lines : characters;
  if (!kept) {
    UErrorCode status = U_ZERO_ERROR;
    kept.reset(ubrk_open(type, "", nullptr, 0, &status));
    if (U_FAILURE(status)) {
      static bool told = false;
      if (!told) Log::Error(std::string("no line-breaking rules (ICU): ") + u_errorName(status));
      told = true;
      kept.reset();
    }
  }
  return kept.get();
}

// Runs `each(offset, ruleStatus)` for every boundary after the start, or
// returns false when the text cannot be read.
template <class Each>
bool ForEachBoundary(UBreakIteratorType type, std::string_view utf8, Each each) {
  UBreakIterator* iterator = SharedIterator(type);
  if (!iterator) return false;
  UErrorCode status = U_ZERO_ERROR;
  UText* text = utext_openUTF8(nullptr, utf8.data(), static_cast<int64_t>(utf8.size()), &status);
  ubrk_setUText(iterator, text, &status);
  bool read = U_SUCCESS(status);
  if (read)
    for (int32_t at = ubrk_next(iterator); at != UBRK_DONE; at = ubrk_next(iterator))
      each(static_cast<std::size_t>(at), ubrk_getRuleStatus(iterator));
  // The shared iterator must not keep pointing at the text once it is gone.
  UErrorCode reset = U_ZERO_ERROR;
  UText* empty = utext_openUTF8(nullptr, "", 0, &reset);
  ubrk_setUText(iterator, empty, &reset);
  utext_close(empty);
  utext_close(text);
  return read;
}
}  // namespace

std::vector<LineBreak> LineBreaks(std::string_view utf8) {
  std::vector<LineBreak> breaks;
  bool read = ForEachBoundary(UBRK_LINE, utf8, [&](std::size_t offset, int32_t rule) {
    breaks.push_back({offset, rule >= UBRK_LINE_HARD && rule < UBRK_LINE_HARD_LIMIT});
  });
  if (!read || breaks.empty() || breaks.back().offset != utf8.size()) breaks.push_back({utf8.size(), false});
  return breaks;
}

std::vector<std::size_t> CharacterBreaks(std::string_view utf8) {
  std::vector<std::size_t> breaks;
  bool read = ForEachBoundary(UBRK_CHARACTER, utf8, [&](std::size_t offset, int32_t) { breaks.push_back(offset); });
  if (!read) {  // byte by byte, keeping UTF-8 sequences whole
    for (std::size_t i = 1; i < utf8.size(); ++i)
      if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) breaks.push_back(i);
  }
  if (breaks.empty() || breaks.back() != utf8.size()) breaks.push_back(utf8.size());
  return breaks;
}

}  // namespace torvu
