#include "game/menus/horse_button_toggle.h"

#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/menus/horse_selection.h"
#include "game/menus/menu_sounds.h"
#include "game/menus/tab_sprites.h"

namespace torvu {

void HorseButtonToggle::OnClick_ChangeCharacter(int index) {
  PlayClickSound();
  if (index >= 0 && index <= 5) HighlightTab(index);
  if (HorseSelection* screen = horseSelection.get()) screen->OnClick_SelectHorseByIndex(index);
}

void HorseButtonToggle::HighlightTab(int index) {
  SetTabLook(Character_One, Character_One_Sprites, index == 0);
  SetTabLook(Character_Two, Character_Two_Sprites, index == 1);
  SetTabLook(Character_Three, Character_Three_Sprites, index == 2);
  SetTabLook(Character_Four, Character_Four_Sprites, index == 3);
}

void HorseButtonToggle::VisitFields(FieldVisitor& v) {
  v.Field("horseSelection", horseSelection, FieldNeed::Required);
  v.Field("Character_One", Character_One);
  v.Field("Character_Two", Character_Two);
  v.Field("Character_Three", Character_Three);
  v.Field("Character_Four", Character_Four);
  v.Field("Character_One_Sprites", Character_One_Sprites);
  v.Field("Character_Two_Sprites", Character_Two_Sprites);
  v.Field("Character_Three_Sprites", Character_Three_Sprites);
  v.Field("Character_Four_Sprites", Character_Four_Sprites);
}

TORVU_COMPONENT(HorseButtonToggle) { type.Op("OnClick_ChangeCharacter", &HorseButtonToggle::OnClick_ChangeCharacter); }

}  // namespace torvu
