#pragma once
// The sixteen interface languages. A `Languages` value and the `LanguageCodes`
// value with the same number are the same language; the player's choice is
// stored as the `Languages` value plus one (1 to 16).
#include <optional>
#include <string>
#include <string_view>

namespace torvu {

enum class Languages {
  Arabic, Chinese, Dutch, English, Filipino, French, German, Hindi,
  Indonesian, Italian, Japanese, Portuguese, Russian, Spanish, Turkish, Urdu,
};

enum class LanguageCodes { ar, zh_CN, nl, en, tl, fr, de, hi, id, it, ja, pt_BR, ru, es, tr, ur };

inline constexpr int kLanguageCount = 16;

// The member's name: "Arabic", "zh_CN".
std::string_view NameOf(Languages language);
std::string_view NameOf(LanguageCodes code);
std::optional<Languages> LanguageNamed(std::string_view name);
// The language whose value is `value`, if 0 to 15.
std::optional<Languages> LanguageOfValue(int value);
// Arabic and Urdu: written right to left and shaped for display.
bool IsArabicScript(Languages language);

}  // namespace torvu
