/*
 * Stores the picked game mode and, on Next, leads the player to what that mode needs.
 * OnClick_SelectMode writes the mode number to the stored preferences and OnClick_Next reads it
 * back from there, so the two share no member. Start goes through the same click handler with 1,
 * which makes mode 1 the stored mode when the screen starts.
 */
#include "game/menus/mode_selection_menu_manager.h"

#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/core/mode_rules.h"
#include "game/core/player_prefs_manager.h"
#include "game/menus/menu_navigator.h"
#include "game/menus/menu_sounds.h"
#include "game/menus/tab_sprites.h"

namespace torvu {

using Prefs = PlayerPrefsManager;

// An index outside 1 to 5, such as 0 or 6, still gets the click sound but leaves the stored mode
// and the highlighted button as they were.
void ModeSelectionMenuManager::OnClick_SelectMode(int index) {
  PlayClickSound();
  if (index < 1 || index > 5) return;
  Prefs::SetMode(index);
  MarkButtons(index);
}

void ModeSelectionMenuManager::MarkButtons(int mode) {
  // Modes 1 and 2 share the campaign button. Mode 2 therefore gives that button picture 1 and the
  // other three picture 0, so one button at most is highlighted.
  SetTabLook(campaignButton, campaignModeButtons, mode == 1 || mode == 2);
  SetTabLook(pvpButton, pvpModeButtons, mode == 3);
  SetTabLook(defendModeButton, defendModeButtons, mode == 4);
  SetTabLook(zombieButton, zombieModeButtons, mode == 5);
}

// A story goes on to its levels; modes 3 to 5 cost no energy and load their scene.
void ModeSelectionMenuManager::OnClick_Next() {
  const int mode = Prefs::GetMode();
  // Checked before the switch: a mode with a story returns here even when there is no navigator,
  // and so never loads a scene directly.
  if (RulesOfMode(mode).story != StoryLine::None) {
    if (MenuNavigator* navigator = canvasHandler.get()) navigator->ShowMenu(MenuNames::LEVEL_SELECTION);
    return;
  }
  switch (mode) {
    case 3: LoadSceneAsync(pvpMode); return;
    case 4: LoadSceneAsync(defendBaseName); return;
    case 5: LoadSceneAsync(zombieModeName); return;
    // A stored number that has no story and is not 3 to 5 leaves the player on this screen.
    default: return;
  }
}

void ModeSelectionMenuManager::LoadSceneAsync(const std::string& sName) { StartCoroutine(loading.Load(sName)); }

void ModeSelectionMenuManager::VisitFields(FieldVisitor& v) {
  v.Field("canvasHandler", canvasHandler);  // set where the screen is placed
  v.Field("campaignButton", campaignButton);
  v.Field("pvpButton", pvpButton);
  v.Field("defendModeButton", defendModeButton);
  v.Field("zombieButton", zombieButton);
  v.Field("campaignModeButtons", campaignModeButtons);
  v.Field("pvpModeButtons", pvpModeButtons);
  v.Field("defendModeButtons", defendModeButtons);
  v.Field("zombieModeButtons", zombieModeButtons);
  v.Field("pvpMode", pvpMode);
  v.Field("defendBaseName", defendBaseName);
  v.Field("zombieModeName", zombieModeName);
  loading.VisitFields(v);
}

TORVU_COMPONENT(ModeSelectionMenuManager) {
  type.Op("OnClick_SelectMode", &ModeSelectionMenuManager::OnClick_SelectMode)
      .Op("OnClick_Next", &ModeSelectionMenuManager::OnClick_Next)
      .Op("LoadSceneAsync", &ModeSelectionMenuManager::LoadSceneAsync);
}

}  // namespace torvu
