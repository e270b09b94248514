/*
 * Stores the language the player picks, then redraws the labels that are showing so the change
 * appears at once, and switches the language popup on and off.
 */
#include "game/localization/language_select_manager.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/core/player_prefs_manager.h"
#include "game/localization/languages.h"
#include "game/localization/localization_text.h"

namespace torvu {

void LanguageSelectManager::SetLanguage(int value) {
  // Stored choices start at 1, so 1 becomes table value 0 (Arabic) and 16 becomes 15 (Urdu); 0 and
  // 17 are refused.
  if (!LanguageOfValue(value - 1)) {
    const std::string count = std::to_string(kLanguageCount);
    Log::Error("language " + std::to_string(value) + " is not one of the " + count + " (1 to " + count +
               "): the choice is kept");
    return;
  }
  PlayerPrefsManager::SetLanguage(value);
  // The choice is stored first because InitLocalizeText reads it back from PlayerPrefsManager.
  // Labels that are off are skipped: their OnEnable reads it when they come on.
  for (LocalizationText* label : Engine::Get().world().FindObjectsOfType<LocalizationText>())
    if (label->isActiveAndEnabled()) label->InitLocalizeText();
}

void LanguageSelectManager::OnClick_OpenLanguagePanel() {
  if (GameObject* panel = languagePanel.get()) panel->SetActive(true);
}

void LanguageSelectManager::OnClick_CloseLanguagePanel() {
  if (GameObject* panel = languagePanel.get()) panel->SetActive(false);
}

void LanguageSelectManager::VisitFields(FieldVisitor& v) { v.Field("languagePanel", languagePanel); }

TORVU_COMPONENT(LanguageSelectManager) {
  type.Op("SetLanguage", &LanguageSelectManager::SetLanguage)
      .Op("OnClick_OpenLanguagePanel", &LanguageSelectManager::OnClick_OpenLanguagePanel)
      .Op("OnClick_CloseLanguagePanel", &LanguageSelectManager::OnClick_CloseLanguagePanel);
}

}  // namespace torvu
