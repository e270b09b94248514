#pragma once
// The interface languages, all from one table. A `Languages` value and the
// `LanguageCodes` value with the same number are the same language; the
// player's choice is stored as the `Languages` value plus one; bit i of a word
// waiting in the word database asks for the language of value i.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

#include "engine/ui/arabic_text.h"
#include "engine/ui/utf8_text.h"

namespace torvu {

// How a language's meanings are made ready for a label.
struct TextRules {
  bool shaped = false;  // Arabic script: letters joined and set right to left
  ArabicDigits digits = ArabicDigits::Western;  // the digits a shaped meaning shows
  CaseRules caseRules = CaseRules::Default;  // for upper-casing the label
};
inline constexpr TextRules kPlainText{};
// Arabic and Urdu alike show the Hindi digits.
inline constexpr TextRules kArabicScript{true, ArabicDigits::ArabicIndic, CaseRules::Default};
inline constexpr TextRules kTurkicCase{false, ArabicDigits::Western, CaseRules::Turkic};

// One row a language, in value order: its `Languages` member, its
// `LanguageCodes` member (the translation endpoint's code, "_" sent as "-"
// in a target) and its text rules. A new language is a row here, a button in
// the menu's language popup and its meanings in the word database.
#define TORVU_LANGUAGES(ROW)           \
  ROW(Arabic, ar, kArabicScript)       \
  ROW(Chinese, zh_CN, kPlainText)      \
  ROW(Dutch, nl, kPlainText)           \
  ROW(English, en, kPlainText)         \
  ROW(Filipino, tl, kPlainText)        \
  ROW(French, fr, kPlainText)          \
  ROW(German, de, kPlainText)          \
  ROW(Hindi, hi, kPlainText)           \
  ROW(Indonesian, id, kPlainText)      \
  ROW(Italian, it, kPlainText)         \
  ROW(Japanese, ja, kPlainText)        \
  ROW(Portuguese, pt_BR, kPlainText)   \
  ROW(Russian, ru, kPlainText)         \
  ROW(Spanish, es, kPlainText)         \
  ROW(Turkish, tr, kTurkicCase)        \
  ROW(Urdu, ur, kArabicScript)

#define TORVU_LANGUAGE_MEMBER(language, code, rules) language,
#define TORVU_LANGUAGE_CODE_MEMBER(language, code, rules) code,
enum class Languages { TORVU_LANGUAGES(TORVU_LANGUAGE_MEMBER) };
enum class LanguageCodes { TORVU_LANGUAGES(TORVU_LANGUAGE_CODE_MEMBER) };
#undef TORVU_LANGUAGE_MEMBER
#undef TORVU_LANGUAGE_CODE_MEMBER

struct LanguageRow {
  Languages language;
  LanguageCodes code;
  std::string_view name;      // "Arabic"
  std::string_view codeName;  // "ar", "zh_CN"
  TextRules text;
};

#define TORVU_LANGUAGE_ROW(language, code, rules) \
  LanguageRow{Languages::language, LanguageCodes::code, #language, #code, rules},
inline constexpr LanguageRow kLanguageTable[] = {TORVU_LANGUAGES(TORVU_LANGUAGE_ROW)};
#undef TORVU_LANGUAGE_ROW
#undef TORVU_LANGUAGES

inline constexpr int kLanguageCount = static_cast<int>(std::size(kLanguageTable));
static_assert(kLanguageCount <= 64, "a waiting word's languages are a 64-bit set");
// The bits of every language: a word to be translated into all of them.
inline constexpr std::uint64_t kEveryLanguage =
    kLanguageCount == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << kLanguageCount) - 1;

// The member's name: "Arabic", "zh_CN"; "?" for a value outside the table.
std::string_view NameOf(Languages language);
std::string_view NameOf(LanguageCodes code);
std::optional<Languages> LanguageNamed(std::string_view name);
// The language whose value is `value`, if it is in the table.
std::optional<Languages> LanguageOfValue(int value);
// How `language`'s meanings are shown; plain text outside the table.
TextRules TextRulesOf(Languages language);
// Arabic and Urdu: written right to left and shaped for display.
bool IsArabicScript(Languages language);

}  // namespace torvu
