/*
 * Replaces a label's scene text with its meaning in the stored language. Awake finds the label and
 * keeps its text as the lookup key; OnEnable and InitLocalizeText then read the stored language
 * and have ShowMeaning write the result.
 */
#include "game/localization/localization_text.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "engine/ui/utf8_text.h"
#include "game/core/player_prefs_manager.h"
#include "game/localization/language_manager.h"

namespace torvu {

void LocalizationText::Awake() {
  if (!myText) {
    Transform& own = gameObject()->transform();
    if (!own.children().empty()) myText = own.children().front()->gameObject()->GetComponent<Text>();
  }
  // Must be read before ShowMeaning first writes to the label: from then on the label holds a
  // translation, which would not work as a key for the next language.
  if (Text* label = myText.get()) sourceText = label->text;
  else Log::Error("LocalizationText on " + World::PathOf(gameObject()) + " has no label to localize");
}

void LocalizationText::OnEnable() {
  // Without a manager the label keeps its scene text.
  if (!LanguageManager::instance()) return;
  CheckForLanguage();
  ShowMeaning();
}

void LocalizationText::InitLocalizeText() {
  CheckForLanguage();
  if (LanguageManager::instance()) ShowMeaning();
}

void LocalizationText::CheckForLanguage() {
  const int stored = PlayerPrefsManager::GetLanguage();
  // A stored 4 becomes value 3, English; a stored 0 becomes -1, which is no language, so
  // currentLanguage stays as it was.
  if (std::optional<Languages> language = LanguageOfValue(stored - 1)) currentLanguage = *language;
  else Log::Debug("stored language " + std::to_string(stored) + " is not 1 to " + std::to_string(kLanguageCount) +
                  ": labels keep " + std::string(NameOf(currentLanguage)));
}

void LocalizationText::ShowMeaning() {
  Text* label = myText.get();
  LanguageManager* manager = LanguageManager::instance();
  if (!label || !manager) return;
  // GetMeaning falls back to the lower-cased source, so a "Play" with no meaning shows as "PLAY".
  // The case rules go with the language because Turkish upper-cases i to a dotted capital.
  label->SetText(UpperCase(manager->GetMeaning(sourceText, currentLanguage), TextRulesOf(currentLanguage).caseRules));
}

void LocalizationText::VisitFields(FieldVisitor& v) {
  v.Field("myText", myText);
  v.Field("currentLanguage", currentLanguage);
}

TORVU_COMPONENT(LocalizationText) {
  type.Op("InitLocalizeText", &LocalizationText::InitLocalizeText)
      .Op("CheckForLanguage", &LocalizationText::CheckForLanguage);
}

}  // namespace torvu
