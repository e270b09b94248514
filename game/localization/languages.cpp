/*
 * Answers lookups in kLanguageTable by value, code or name; the lookups by value share one bounds
 * check, and a miss gives "?", nullopt or plain text rules.
 */
#include "game/localization/languages.h"

namespace torvu {

namespace {
// The table lists the languages in value order, so a value finds its row by place.
const LanguageRow* RowOf(int value) {
  // An enum cast from a number can hold a value outside the table, so both ends are checked: 15
  // gives Urdu's row, 16 and -1 give null.
  return value >= 0 && value < kLanguageCount ? &kLanguageTable[value] : nullptr;
}
}  // namespace

std::string_view NameOf(Languages language) {
  const LanguageRow* row = RowOf(static_cast<int>(language));
  return row ? row->name : std::string_view("?");
}

std::string_view NameOf(LanguageCodes code) {
  const LanguageRow* row = RowOf(static_cast<int>(code));
  return row ? row->codeName : std::string_view("?");
}

// The match is exact and case-sensitive: "Turkish" is found, "turkish" and the code "tr" are not.
std::optional<Languages> LanguageNamed(std::string_view name) {
  for (const LanguageRow& row : kLanguageTable)
    if (row.name == name) return row.language;
  return std::nullopt;
}

std::optional<Languages> LanguageOfValue(int value) {
  if (const LanguageRow* row = RowOf(value)) return row->language;
  return std::nullopt;
}

TextRules TextRulesOf(Languages language) {
  const LanguageRow* row = RowOf(static_cast<int>(language));
  return row ? row->text : kPlainText;
}

bool IsArabicScript(Languages language) { return TextRulesOf(language).shaped; }

}  // namespace torvu
