#pragma once
// A navigator for scenes that show the selection screens without the main
// menu (the screens' own test scene): one screen and at most one popup up at
// a time, picked by their MenuNames and SubMenuNames values.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/scene/asset.h"
#include "game/core/game_data.h"
#include "game/menus/menu_navigator.h"

namespace torvu {

class PreviewNavigator final : public MenuNavigator {
 public:
  MenuNames activeMenu = MenuNames::MAIN_MENU;
  Asset<GameData> gameData;
  Ref<TopBarScript> topBar;
  Ref<InfoDialoge> infoPanel;
  Ref<GearSelection> gearSelection;
  std::vector<Ref<GameObject>> menusList;     // by MenuNames value; empty places allowed
  std::vector<Ref<GameObject>> subMenusList;  // by SubMenuNames value

  void ShowMenu(MenuNames menuName) override;
  void ShowSubMenu(SubMenuNames menuName) override;
  void EnableMenu(MenuNames menu) override { activeMenu = menu; }
  const GameData* GameTable() const override { return gameData.get(); }
  TopBarScript* TopBar() const override { return topBar.get(); }
  InfoDialoge* InfoPanel() const override { return infoPanel.get(); }
  GearSelection* Gears() const override { return gearSelection.get(); }

  // Button forms, by the enumerations' values.
  void OnClick_ShowMenu(int menu) { ShowMenu(static_cast<MenuNames>(menu)); }
  void OnClick_ShowSubMenu(int subMenu) { ShowSubMenu(static_cast<SubMenuNames>(subMenu)); }
  void OnClick_CloseSubMenu();

  void VisitFields(FieldVisitor& v) override;

 private:
  // Shows only the panel at `position` of `panels`; false when there is none.
  bool ShowOnly(const std::vector<Ref<GameObject>>& panels, int position);
};

}  // namespace torvu
