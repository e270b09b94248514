#pragma once
// Arabic-script text (Arabic, Urdu) in the form a label draws: letters joined
// into their presentation forms and the lam-alef ligatures, kept in reading
// order. A label breaks it into lines and puts each line in display order
// itself (bidi_text.h), so that a long text reads from its first line on.
#include <string>
#include <string_view>

namespace torvu {

enum class ArabicDigits {
  Western,             // 0123456789 kept
  ArabicIndic,         // ٠١٢٣٤٥٦٧٨٩, as Arabic writes them
  ExtendedArabicIndic  // ۰۱۲۳۴۵۶۷۸۹, as Urdu and Persian write them
};

struct ArabicShaping {
  bool showDiacritics = false;  // false drops the vowel marks (harakat) and other Arabic combining marks
  ArabicDigits digits = ArabicDigits::ArabicIndic;
};

// `logical` is UTF-8 in reading order; invalid bytes become U+FFFD.
std::string ShapeArabicText(std::string_view logical, const ArabicShaping& shaping = {});

}  // namespace torvu
