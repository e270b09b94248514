/*
 * Copies the stored cash, name and level into whichever of the three labels are set, reading the
 * preferences afresh on each call and keeping no copy, so a changed value shows only after
 * Initialization runs again.
 */
#include "game/menus/top_bar_script.h"

#include <string>

#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/core/player_prefs_manager.h"
#include "game/menus/player_name.h"

namespace torvu {

void TopBarScript::Initialization() {
  if (Text* cash = cashText.get()) cash->SetText(std::to_string(PlayerPrefsManager::GetCash()));
  // The name is cleaned for display; nothing is written back to the store.
  if (Text* name = nameText.get()) name->SetText(CleanPlayerName(PlayerPrefsManager::GetPlayerName()));
  if (Text* level = levelText.get())
    level->SetText("Level " + std::to_string(PlayerPrefsManager::GetCurrentPlayerLevel()));
}

void TopBarScript::VisitFields(FieldVisitor& v) {
  v.Field("nameText", nameText);
  v.Field("cashText", cashText);
  v.Field("levelText", levelText);
}

TORVU_COMPONENT(TopBarScript) { type.Op("Initialization", &TopBarScript::Initialization); }

}  // namespace torvu
