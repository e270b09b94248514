/*
 * Converts language values to display names and locale codes, and names or numbers back to
 * languages, through two tables indexed by the enum's own number, so each table must keep the
 * order of its enum in the header.
 */
#include "game/localization/languages.h"

#include <array>

namespace torvu {

namespace {
constexpr std::array<std::string_view, kLanguageCount> kLanguageNames = {
    "Arabic",     "Chinese",  "Dutch",      "English", "Filipino", "French",  "German",  "Hindi",
    "Indonesian", "Italian",  "Japanese",   "Portuguese", "Russian", "Spanish", "Turkish", "Urdu",
};
constexpr std::array<std::string_view, kLanguageCount> kCodeNames = {
    "ar", "zh_CN", "nl", "en", "tl", "fr", "de", "hi", "id", "it", "ja", "pt_BR", "ru", "es", "tr", "ur",
};
}  // namespace

std::string_view NameOf(Languages language) {
  // A negative value wraps to a huge size_t here, so the one upper-bound test below rejects it as
  // well.
  auto value = static_cast<std::size_t>(language);
  return value < kLanguageNames.size() ? kLanguageNames[value] : std::string_view("?");
}

std::string_view NameOf(LanguageCodes code) {
  auto value = static_cast<std::size_t>(code);
  return value < kCodeNames.size() ? kCodeNames[value] : std::string_view("?");
}

// The match is exact, case included: "Urdu" gives value 15, "urdu" gives nullopt.
std::optional<Languages> LanguageNamed(std::string_view name) {
  for (std::size_t i = 0; i < kLanguageNames.size(); ++i)
    if (kLanguageNames[i] == name) return static_cast<Languages>(i);
  return std::nullopt;
}

std::optional<Languages> LanguageOfValue(int value) {
  if (value < 0 || value >= kLanguageCount) return std::nullopt;
  return static_cast<Languages>(value);
}

bool IsArabicScript(Languages language) { return language == Languages::Arabic || language == Languages::Urdu; }

}  // namespace torvu
