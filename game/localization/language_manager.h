#pragma once
// Looks up the meaning of a label's text in the player's language.
#include <string>

#include "engine/scene/asset.h"
#include "game/localization/language_database.h"
#include "game/localization/languages.h"
#include "game/localization/singleton.h"

namespace torvu {

class LanguageManager final : public Singleton<LanguageManager> {
 public:
  Asset<LanguageDatabase> database;  // set in the scene, or loaded on first use

  // The meaning of `sourceText` (compared in lower case) in `targetLanguage`,
  // shaped for display in Arabic and Urdu; the lower-cased text itself when
  // the word or its meaning in that language is missing.
  std::string GetMeaning(const std::string& sourceText, Languages targetLanguage);
  // `word` shaped for display when `targetLanguage` is Arabic or Urdu, otherwise `word`.
  static std::string ArabicTranslation(const std::string& word, Languages targetLanguage);
  // The database, loaded on first use; an empty one (after an error line)
  // when the asset is missing or damaged.
  LanguageDatabase& Database();

  void VisitFields(FieldVisitor& v) override;
};

}  // namespace torvu
