/*
 * Looks up a label's meaning in the word database and shapes it for the languages that need it.
 * The database is loaded at the first lookup, unless the scene has already set it. When the word
 * or the language is missing, the caller gets the lower-cased source text back, not an empty
 * string.
 */
#include "game/localization/language_manager.h"

#include <algorithm>
#include <memory>

#include "engine/core/log.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "engine/ui/arabic_text.h"
#include "engine/ui/utf8_text.h"

namespace torvu {

std::string LanguageManager::GetMeaning(const std::string& sourceText, Languages targetLanguage) {
  const std::string key = LowerCase(sourceText);
  const LanguageDatabase& db = Database();
  // Only the label is lower-cased, so a stored word with a capital letter is not found. If a word
  // is stored twice, the first entry is used.
  auto word = std::find_if(db.database.begin(), db.database.end(), [&](const Word& w) { return w.word == key; });
  if (word == db.database.end()) return key;
  for (const WordTranslation& translation : word->wordTranslation)
    if (translation.country == targetLanguage) return ArabicTranslation(translation.meaning, targetLanguage);
  return key;
}

std::string LanguageManager::ArabicTranslation(const std::string& word, Languages targetLanguage) {
  const TextRules rules = TextRulesOf(targetLanguage);
  // Languages whose rules ask for no shaping get the meaning back unchanged.
  if (!rules.shaped) return word;
  ArabicShaping shaping;
  shaping.showDiacritics = false;
  shaping.digits = rules.digits;
  return ShapeArabicText(word, shaping);
}

LanguageDatabase& LanguageManager::Database() {
  if (!database) {
    std::string error;
    database = Assets::Load<LanguageDatabase>(LanguageDatabase::AssetPath(), &error);
    if (!database) {
      Log::Error("the word database " + std::string(LanguageDatabase::kResourcePath) +
                 " cannot be loaded, labels show their own text: " + error);
      // An empty database takes the place of the one that failed, so the load is not tried and
      // logged again at every lookup, and the return below has an object to refer to.
      database = Asset<LanguageDatabase>(LanguageDatabase::AssetPath(), std::make_shared<LanguageDatabase>());
    } else if (!error.empty()) {
      Log::Error("the word database loaded with problems: " + error);
    }
  }
  return *database.get();
}

void LanguageManager::VisitFields(FieldVisitor& v) { v.Field("database", database); }

TORVU_COMPONENT(LanguageManager) {}

}  // namespace torvu
