/*
 * Gives the four tab images their look for a selected index and visits their fields. An accepted
 * index sets all four tabs anew, so the previous highlight need not be remembered.
 */
#include "game/menus/four_tab_strip.h"

#include "engine/scene/field_visitor.h"
#include "game/menus/tab_sprites.h"

namespace torvu {

void FourTabStrip::HighlightTab(int index) {
  if (index < 0 || index > 5) return;
  SetTabLook(Character_One, Character_One_Sprites, index == 0);
  SetTabLook(Character_Two, Character_Two_Sprites, index == 1);
  SetTabLook(Character_Three, Character_Three_Sprites, index == 2);
  SetTabLook(Character_Four, Character_Four_Sprites, index == 3);
}

// Not an override: a derived strip has to call this from its own VisitFields.
void FourTabStrip::VisitTabFields(FieldVisitor& v) {
  v.Field("Character_One", Character_One);
  v.Field("Character_Two", Character_Two);
  v.Field("Character_Three", Character_Three);
  v.Field("Character_Four", Character_Four);
  v.Field("Character_One_Sprites", Character_One_Sprites);
  v.Field("Character_Two_Sprites", Character_Two_Sprites);
  v.Field("Character_Three_Sprites", Character_Three_Sprites);
  v.Field("Character_Four_Sprites", Character_Four_Sprites);
}

}  // namespace torvu
