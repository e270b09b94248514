/*
 * Switches screens and popups by activating one panel of a list and deactivating the others.
 * ShowMenu and ShowSubMenu turn the enumeration value into a list position for ShowOnly, and log
 * when no panel is there. Showing a screen does not touch activeMenu, which only EnableMenu sets.
 */
#include "game/menus/preview_navigator.h"

#include <string>

#include "engine/core/component_log.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/menus/gear_selection.h"
#include "game/menus/info_dialoge.h"
#include "game/menus/menu_sounds.h"
#include "game/menus/top_bar_script.h"

namespace torvu {

// Visits the whole list even after a match, since later panels must be hidden too. With four
// panels and position 2, panels 0, 1 and 3 go off and 2 goes on.
bool PreviewNavigator::ShowOnly(const std::vector<Ref<GameObject>>& panels, int position) {
  bool found = false;
  for (std::size_t i = 0; i < panels.size(); ++i) {
    GameObject* panel = panels[i].get();
    // An empty place at the wanted position leaves `found` false, yet the other panels are still
    // hidden.
    if (!panel) continue;
    bool shown = static_cast<int>(i) == position;
    found = found || shown;
    panel->SetActive(shown);
  }
  return found;
}

void PreviewNavigator::ShowMenu(MenuNames menuName) {
  if (!ShowOnly(menusList, static_cast<int>(menuName)))
    LogError(this, "no screen " + std::to_string(static_cast<int>(menuName)));
}

void PreviewNavigator::ShowSubMenu(SubMenuNames menuName) {
  if (!ShowOnly(subMenusList, static_cast<int>(menuName)))
    LogError(this, "no popup " + std::to_string(static_cast<int>(menuName)));
  PlayClickSound();
}

void PreviewNavigator::OnClick_CloseSubMenu() {
  // No index equals -1, so every popup is hidden. The false result is expected here and not
  // logged.
  ShowOnly(subMenusList, -1);
  PlayClickSound();
}

void PreviewNavigator::VisitFields(FieldVisitor& v) {
  v.Field("gameData", gameData);
  v.Field("topBar", topBar);
  v.Field("infoPanel", infoPanel);
  v.Field("gearSelection", gearSelection);
  v.Field("menusList", menusList);
  v.Field("subMenusList", subMenusList);
}

TORVU_COMPONENT(PreviewNavigator) {
  type.Op("ShowMenu", &PreviewNavigator::OnClick_ShowMenu)
      .Op("ShowSubMenu", &PreviewNavigator::OnClick_ShowSubMenu)
      .Op("OnClick_CloseSubMenu", &PreviewNavigator::OnClick_CloseSubMenu);
}

}  // namespace torvu
