#pragma once
// What the selection screens and the store ask of the main menu's navigator:
// show a screen or a popup, note the screen that is up, and hand out the
// game-data table, the top bar, the information popup and the gear screen.
#include <string>

#include "engine/core/component.h"
#include "game/core/menu_names.h"

namespace torvu {

struct GameData;
class TopBarScript;
class InfoDialoge;
class GearSelection;

class MenuNavigator : public Component {
 public:
  virtual void ShowMenu(MenuNames menuName) = 0;
  // Hides every popup, shows the one named and plays the click sound.
  virtual void ShowSubMenu(SubMenuNames menuName) = 0;
  // The screen that is up now (activeMenu).
  virtual void EnableMenu(MenuNames menu) = 0;
  virtual const GameData* GameTable() const = 0;
  virtual TopBarScript* TopBar() const = 0;
  virtual InfoDialoge* InfoPanel() const = 0;
  virtual GearSelection* Gears() const = 0;

  // The navigator of the loaded scenes, or null (a scene without menus).
  static MenuNavigator* Current();
};

// Opens the information popup through `navigator` and shows `message` in it;
// a missing navigator or popup only logs, naming `asker`.
void ShowInformation(MenuNavigator* navigator, const Component* asker, const std::string& message);

}  // namespace torvu
