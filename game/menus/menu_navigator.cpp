/*
 * Finds the navigator of the running world and sends messages to its information popup, logging
 * when either is missing.
 */
#include "game/menus/menu_navigator.h"

#include "engine/core/component_log.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "game/menus/info_dialoge.h"

namespace torvu {

// HasCurrent is asked first so that Get is not called without an engine.
MenuNavigator* MenuNavigator::Current() {
  return Engine::HasCurrent() ? Engine::Get().world().FindObjectOfType<MenuNavigator>() : nullptr;
}

void ShowInformation(MenuNavigator* navigator, const Component* asker, const std::string& message) {
  if (!navigator) {
    LogError(asker, "no menu navigator to show \"" + message + "\"");
    return;
  }
  // The popup is requested before InfoPanel is checked, so the request has already gone out when a
  // missing panel is logged.
  navigator->ShowSubMenu(SubMenuNames::INFO_POPUP);
  if (InfoDialoge* info = navigator->InfoPanel()) info->ShowInformation(message);
  else LogError(asker, "the navigator has no information popup for \"" + message + "\"");
}

}  // namespace torvu
