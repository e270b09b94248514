/*
 * Passes a tab tap on to the horse screen: the highlight moves first, then HorseSelection is asked
 * for the horse with the same index. OnEnable takes this path with index 0.
 */
#include "game/menus/horse_button_toggle.h"

#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/menus/horse_selection.h"
#include "game/menus/menu_sounds.h"

namespace torvu {

void HorseButtonToggle::OnClick_ChangeCharacter(int index) {
  PlayClickSound();
  HighlightTab(index);
  if (HorseSelection* screen = horseSelection.get()) screen->OnClick_SelectHorseByIndex(index);
}

void HorseButtonToggle::VisitFields(FieldVisitor& v) {
  v.Field("horseSelection", horseSelection, FieldNeed::Required);
  // Adds the fields of the FourTabStrip base to the visit.
  VisitTabFields(v);
}

TORVU_COMPONENT(HorseButtonToggle) { type.Op("OnClick_ChangeCharacter", &HorseButtonToggle::OnClick_ChangeCharacter); }

}  // namespace torvu
