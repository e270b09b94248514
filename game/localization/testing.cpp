/*
 * Fills a drop-down with the language names at start, then on a button press looks up the typed
 * word in the chosen language and shows the result.
 */
#include "game/localization/testing.h"

#include <string>

#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/localization/language_manager.h"
#include "game/localization/languages.h"

namespace torvu {

void Testing::Start() {
  Dropdown* list = languages.get();
  if (!list) return;
  list->options.clear();
  // Options go in by rising value, so an option's position is its `Languages` value; OnButtonPress
  // relies on this.
  for (int value = 0; value < kLanguageCount; ++value)
    list->options.emplace_back(NameOf(static_cast<Languages>(value)));
  list->RefreshShownValue();
}

void Testing::OnButtonPress() {
  LanguageManager* manager = LanguageManager::instance();
  Text* shown = meaning.get();
  if (!manager || !shown || !word || !languages) return;
  // A position outside 0 to 15 falls back to English.
  const Languages language = LanguageOfValue(languages->value()).value_or(Languages::English);
  shown->SetText(manager->GetMeaning(word->text(), language));
}

void Testing::VisitFields(FieldVisitor& v) {
  v.Field("word", word);
  v.Field("meaning", meaning);
  v.Field("languages", languages);
}

TORVU_COMPONENT(Testing) { type.Op("OnButtonPress", &Testing::OnButtonPress); }

}  // namespace torvu
