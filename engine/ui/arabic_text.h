#pragma once
// Arabic-script text (Arabic, Urdu) in the form a label draws left to right:
// letters joined into their presentation forms, the lam-alef ligatures, and
// each line in right-to-left display order.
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
