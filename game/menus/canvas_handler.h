#pragma once
// The main-menu scene's navigator: one main screen at a time, at most one
// popup above it, a history of the screens shown for the back button, and
// the exit popup when there is nowhere left to go back to. On arrival it
// opens the screen the previous scene asked for and the level-up popup when
// a mission raised the level; it watches the network for the whole scene.
// The newest navigator is the one reached through Instance().
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/kept_instance.h"
#include "engine/core/ref.h"
#include "engine/scene/asset.h"
#include "game/core/game_data.h"
#include "game/core/menu_names.h"
#include "game/core/scene_loading_screen.h"
#include "game/menus/menu_navigator.h"

namespace torvu {

class DailyRewards;
class InfoDialoge;
class NoInternetPopup;
class TopBarScript;

class CanvasHandler final : public MenuNavigator, public KeptInstance<CanvasHandler> {
 public:
  MenuNames activeMenu = MenuNames::MAIN_MENU;
  Asset<GameData> gameData;
  Ref<TopBarScript> topBar;
  Ref<GameObject> mainMenuScreen, levelSelection, gearSelection, characterSelection;
  Ref<DailyRewards> dailyReward;
  Ref<InfoDialoge> infoPanel;
  Ref<GameObject> storePanel, languagePanel, namePanel, settingsPanel;
  MenuNames currentMenuName = MenuNames::MAIN_MENU;
  MenuNames previousMenuName = MenuNames::MAIN_MENU;
  SubMenuNames currentSubMenu = SubMenuNames::NAME_PANEL;
  std::vector<Ref<GameObject>> menusList;     // by MenuNames value
  std::vector<Ref<GameObject>> subMenusList;  // by SubMenuNames value; 6, 8, 9 and 10 empty
  std::vector<MenuNames> menusStack;          // the screens shown, oldest first
  bool isSubMenuVisible = false;
  bool errorOnInternet = false;
  Ref<NoInternetPopup> noInternetAvailablePopup;
  std::string storySceneName_One = "StoryOne_Levels";
  std::string storySceneName_Two = "StoryTwo_Levels";
  SceneLoadingScreen loading = SceneLoadingScreen::ForSceneChange();
  Ref<GameObject> exitPopup;

  void ShowMenu(MenuNames menuName) override;
  void ShowSubMenu(SubMenuNames menuName) override;
  // The two above for buttons, which pass the enumeration's value.
  void ShowMenuNumber(int menuName) { ShowMenu(static_cast<MenuNames>(menuName)); }
  void ShowSubMenuNumber(int menuName) { ShowSubMenu(static_cast<SubMenuNames>(menuName)); }
  void EnableMenuNumber(int menu) { EnableMenu(static_cast<MenuNames>(menu)); }
  void OnClick_CloseSubMenu();
  void OnClick_HandleBackMenu();
  void OnClick_Play();
  void EnableMenu(MenuNames menu) override { activeMenu = menu; }
  const GameData* GameTable() const override { return gameData.get(); }
  TopBarScript* TopBar() const override { return topBar.get(); }
  InfoDialoge* InfoPanel() const override { return infoPanel.get(); }
  GearSelection* Gears() const override;
  void OnClick_ExitGame();

  void OnClick_OpenModeSelection() { ShowMenu(MenuNames::MODE_SELECTION); }
  void OnClick_SelectMode() { ShowMenu(MenuNames::LEVEL_SELECTION); }
  void OnClick_CharacterSelection() { ShowMenu(MenuNames::CHARACTER_SELECTION); }
  void OnClick_HorseSelection() { ShowMenu(MenuNames::HORSE_SELECTION); }
  void OnClick_OpenNamePopup() { ShowSubMenu(SubMenuNames::NAME_PANEL); }
  void OnClick_OpenPrivacyPolicy() { ShowSubMenu(SubMenuNames::PRIVACY_POLICY); }
  void OnClick_OpenLanguagePopup() { ShowSubMenu(SubMenuNames::LANGUAGE_POPUP); }
  void OnClick_OpenSettings() { ShowSubMenu(SubMenuNames::SETTING_POPUP); }
  void OnClick_OpenStorePopup() { ShowSubMenu(SubMenuNames::STORE); }
  void OnClick_OpenGrenadePopup() { ShowSubMenu(SubMenuNames::GRENADE_STORE); }
  void OnClick_OpenHealthKitPopup() { ShowSubMenu(SubMenuNames::HEALTH_KIT_STORE); }
  void OnClick_OpenDailyReward() { ShowSubMenu(SubMenuNames::DAILY_REWARD); }

  void MenuHandeling();
  void CheckForLevelUpMenu();
  void CheckForInternet();
  void HandleInternetStatusChanged(bool isAvailable);
  void RetryCallBack(bool isAvailable);
  void LoadMainMenuAsync(const std::string& sName);

  void Awake() override { ClaimNewest(this); }
  void OnEnable() override;
  void OnDisable() override;
  // The back keys (escape, a gamepad's B, a phone's back key) work the back button.
  void Update() override;
  void OnDestroy() override { Release(this); }
  void VisitFields(FieldVisitor& v) override;

 private:
  GameObject* Panel(const std::vector<Ref<GameObject>>& list, int position) const;
  GameObject* BackControl() const;
  void SetPanel(const std::vector<Ref<GameObject>>& list, int position, bool active);
  void ShowNoInternet(bool shown);
};

}  // namespace torvu
