/*
 * Handles a press on a character tab by highlighting it and passing the same index to the
 * selection screen, so the tabs must stand in the order of that screen's `characters` list.
 */
#include "game/menus/character_button_toggle.h"

#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/menus/character_selection.h"
#include "game/menus/menu_sounds.h"

namespace torvu {

void CharacterButtonToggle::OnClick_ChangeCharacter(int index) {
  PlayClickSound();
  HighlightTab(index);
  // With no screen set, the tab is still highlighted but no character changes.
  if (CharacterSelection* screen = characterSelection.get()) screen->OnClick_SelectCharacterByIndex(index);
}

void CharacterButtonToggle::VisitFields(FieldVisitor& v) {
  v.Field("characterSelection", characterSelection, FieldNeed::Required);
  VisitTabFields(v);
}

TORVU_COMPONENT(CharacterButtonToggle) { type.Op("OnClick_ChangeCharacter", &CharacterButtonToggle::OnClick_ChangeCharacter); }

}  // namespace torvu
