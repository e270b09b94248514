/*
 * Runs the main menu's navigation: screens swapped with a history for going back, and popups laid
 * over them. ShowMenu pushes onto menusStack and OnClick_HandleBackMenu pops it, while an open
 * popup is tracked apart in isSubMenuVisible and currentSubMenu. OnEnable starts the history
 * afresh with the main menu at the bottom. Network answers set errorOnInternet, which goes with
 * the no-internet popup and holds the back keys. Scene buttons reach these methods by the
 * operation names registered at the end.
 */
#include "game/menus/canvas_handler.h"

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/component_log.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/click_operations.h"
#include "engine/ui/ui_events.h"
#include "engine/core/time.h"
#include "engine/platform/application.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/core/audio_manager.h"
#include "game/menus/menu_sounds.h"
#include "game/core/player_data_controller.h"
#include "game/core/player_prefs_manager.h"
#include "game/menus/gear_selection.h"
#include "game/menus/info_dialoge.h"
#include "game/menus/top_bar_script.h"
#include "game/services/ads_manager.h"
#include "game/services/network_watch.h"
#include "game/services/no_internet_popup.h"
#include "packages/daily_rewards/daily_rewards.h"

namespace torvu {

namespace {
// Turns the number left in the preferences into the screen to open: 2, 3 and 4 pick gear, level
// and mode selection, while 0, the value MenuHandeling resets it to, and other numbers give the
// main menu.
MenuNames ArrivalScreen(int returnTarget) {
  switch (returnTarget) {
    case 3: return MenuNames::LEVEL_SELECTION;
    case 2: return MenuNames::GEAR_SELECTION;
    case 4: return MenuNames::MODE_SELECTION;
    default: return MenuNames::MAIN_MENU;
  }
}
}  // namespace

// Null means either a position outside the list or an entry with no object set, so callers need
// one check for both.
GameObject* CanvasHandler::Panel(const std::vector<Ref<GameObject>>& list, int position) const {
  if (position < 0 || position >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<std::size_t>(position)].get();
}

void CanvasHandler::SetPanel(const std::vector<Ref<GameObject>>& list, int position, bool active) {
  // Only a failed show is reported; hiding a panel that is not there already has the wanted
  // result.
  if (GameObject* panel = Panel(list, position)) panel->SetActive(active);
  else if (active) LogError(this, "has no panel at position " + std::to_string(position));
}

// A missing screen and a screen without the component both give null.
GearSelection* CanvasHandler::Gears() const {
  GameObject* screen = gearSelection.get();
  return screen ? screen->GetComponent<GearSelection>() : nullptr;
}

void CanvasHandler::OnEnable() {
  menusStack.clear();
  CheckForInternet();
  FollowNetwork(this, noInternetAvailablePopup.get());
  // The main menu goes in first so that it lies under the arrival screen: a return number of 3
  // leaves MAIN_MENU, LEVEL_SELECTION, and back leads to the main menu. The level-up check comes
  // last so its popup opens over the final screen.
  ShowMenu(MenuNames::MAIN_MENU);
  MenuHandeling();
  CheckForLevelUpMenu();
}

// Pairs with FollowNetwork in OnEnable, so a disabled menu no longer follows network changes.
void CanvasHandler::OnDisable() { StopFollowingNetwork(this, noInternetAvailablePopup.get()); }

namespace {

bool Calls(const Button& button, std::string_view classOperation) {
  return ClickCalls(*button.gameObject(), classOperation, std::nullopt);
}

// A small panel's own way out: a button inside it that switches it off.
bool ClosesItsPanel(const Button& button) {
  if (Calls(button, "KeyBindingsPanel.OnClick_Close")) return true;
  for (const Binding& call : button.onClick.calls) {
    if (call.operation != "ToggleObject") continue;
    const GameObject* panel = ArgumentObject(call.argument);
    // Climbs from the button through its parents. A ToggleObject button whose target is not among
    // them, such as one that opens a panel elsewhere, is not a way out.
    for (const Transform* t = &button.transform(); panel && t; t = t->parent())
      if (t->gameObject() == panel) return true;
  }
  return false;
}

}  // namespace

// The back control the player sees, by what it does: an open popup's close
// button, then a small panel's own way out, then the screens' back button;
// only one that can be pressed now (not locked, not under another popup).
GameObject* CanvasHandler::BackControl() const {
  const std::vector<Button*> buttons = Engine::Get().world().FindObjectsOfType<Button>();
  UiEvents& events = Engine::Get().Use<UiEvents>();
  // Returns the first button that matches and can be pressed; an empty answer from WhyNotPressable
  // means nothing blocks it. A blocked match is passed over, so a later button or the next kind of
  // back control can still be chosen.
  auto first = [&](auto isBack) -> GameObject* {
    for (Button* button : buttons)
      if (isBack(*button) && events.WhyNotPressable(button->gameObject()).empty()) return button->gameObject();
    return nullptr;
  };
  if (GameObject* close = first([](const Button& b) { return Calls(b, "CanvasHandler.OnClick_CloseSubMenu"); }))
    return close;
  if (GameObject* close = first(ClosesItsPanel)) return close;
  return first([](const Button& b) { return Calls(b, "CanvasHandler.OnClick_HandleBackMenu"); });
}

// The back keys press the back control on screen, so its locks and the
// popups over it hold them as they hold the pointer.
void CanvasHandler::Update() {
  // Back is ignored while the no-internet state holds, and below while the loading screen is
  // showing, so a key press cannot change screens under either.
  if (!Input::GetButtonDown("Cancel") || errorOnInternet) return;
  if (const GameObject* screen = loading.loadingScreen.get(); screen && screen->activeInHierarchy()) return;
  if (GameObject* control = BackControl()) Engine::Get().Use<UiEvents>().Click(control);
}

void CanvasHandler::ShowMenu(MenuNames menuName) {
  previousMenuName = currentMenuName;
  // Hiding comes before showing because both can be the same screen, as when OnEnable arrives at
  // the main menu; the other order would leave it switched off.
  SetPanel(menusList, static_cast<int>(currentMenuName), false);
  SetPanel(menusList, static_cast<int>(menuName), true);
  menusStack.push_back(menuName);
  currentMenuName = menuName;
  PlayClickSound();
}

void CanvasHandler::ShowSubMenu(SubMenuNames menuName) {
  // Switches off every popup, not just currentSubMenu, so one left on in the scene does not stay
  // beside the new one. The screen beneath and menusStack are untouched.
  for (const Ref<GameObject>& panel : subMenusList)
    if (panel) panel->SetActive(false);
  isSubMenuVisible = true;
  currentSubMenu = menuName;
  SetPanel(subMenusList, static_cast<int>(menuName), true);
  PlayClickSound();
}

void CanvasHandler::OnClick_CloseSubMenu() {
  // currentSubMenu keeps its last value after closing, so isSubMenuVisible is what tells whether a
  // popup is open.
  isSubMenuVisible = false;
  SetPanel(subMenusList, static_cast<int>(currentSubMenu), false);
  PlayClickSound();
}

void CanvasHandler::OnClick_HandleBackMenu() {
  PlayClickSound();
  // An open popup takes the back press for itself; the screen under it stays and the history is
  // not popped.
  if (isSubMenuVisible) {
    OnClick_CloseSubMenu();
    return;
  }
  // Two entries are needed because the last one has nothing beneath it. From MAIN_MENU,
  // MODE_SELECTION the top is popped and MAIN_MENU shown; the next press finds one entry and opens
  // the exit popup.
  if (menusStack.size() >= 2) {
    const MenuNames top = menusStack.back();
    menusStack.pop_back();
    const MenuNames below = menusStack.back();
    // The names are set here rather than through ShowMenu, which would push the screen again and
    // make the history grow on the way back.
    currentMenuName = previousMenuName = below;
    // Hide first, then show: the same screen can lie twice in a row in the history and must end up
    // on.
    SetPanel(menusList, static_cast<int>(top), false);
    SetPanel(menusList, static_cast<int>(below), true);
    return;
  }
  if (GameObject* exit = exitPopup.get()) exit->SetActive(true);
  else LogError(this, "has no exit popup");
}

void CanvasHandler::OnClick_Play() {
  PlayerDataController* saved = PlayerDataController::Instance();
  // Without saved data Play still works: it is treated as a first play and loads the story scene,
  // with no mark to save.
  if (!saved) LogError(this, "has no saved game to read the first-play mark from");
  if (saved && saved->playerData.usedMainMenuBefore) {
    ShowMenu(MenuNames::GEAR_SELECTION);
    return;
  }
  LoadMainMenuAsync(storySceneName_One);
  if (!saved) return;
  // Saved so that later presses of Play open gear selection instead of the story scene.
  saved->playerData.usedMainMenuBefore = true;
  saved->Save();
}

void CanvasHandler::OnClick_ExitGame() { Application::Quit(); }

void CanvasHandler::MenuHandeling() {
  const MenuNames arrival = ArrivalScreen(PlayerPrefsManager::GetNext());
  // The number serves one arrival: it is read above before being cleared, so the next arrival
  // opens the main menu unless a new one is stored.
  PlayerPrefsManager::SetNext(0);
  ShowMenu(arrival);
}

// The flag stays up until the reward is collected (LevelUpMenuManager): a
// game quit or killed with the popup up shows it again at the next arrival.
void CanvasHandler::CheckForLevelUpMenu() {
  if (!PlayerPrefsManager::IsYes(PlayerPrefsManager::GetShowLevelUpMenu())) return;
  // The popup does not enter menusStack, so closing it uncovers the arrival screen with its
  // history intact.
  ShowSubMenu(SubMenuNames::LEVEL_UP_POPUP);
}

void CanvasHandler::ShowNoInternet(bool shown) { ShowNoInternetPopup(this, noInternetAvailablePopup.get(), shown); }

void CanvasHandler::CheckForInternet() {
  if (errorOnInternet) return;
  // The answer comes through this callback and sets the flag and the popup together; an answer of
  // available also hides the popup.
  AskNetwork(this, [this](bool isAvailable) {
    errorOnInternet = !isAvailable;
    ShowNoInternet(!isAvailable);
  });
}

void CanvasHandler::HandleInternetStatusChanged(bool isAvailable) {
  // Once the connection is marked lost, later status changes are ignored, even a return to
  // available; the popup then waits for RetryCallBack.
  if (errorOnInternet) return;
  errorOnInternet = !isAvailable;
  ShowNoInternet(!isAvailable);
}

// Has no early return on errorOnInternet, unlike the two handlers above, so a successful retry can
// clear the flag and free the back keys.
void CanvasHandler::RetryCallBack(bool isAvailable) {
  errorOnInternet = !isAvailable;
  // Ads are initialized only when the retry found a connection.
  if (isAvailable)
    if (AdsManager* ads = AdsManager::Instance()) ads->InitializeAds();
  ShowNoInternet(!isAvailable);
}

void CanvasHandler::LoadMainMenuAsync(const std::string& sName) {
  // The time scale is global, so a paused or slowed value would carry over into the load and the
  // next scene.
  Time::SetTimeScale(1);
  // Loads whichever scene sName names, not just a main menu: OnClick_Play passes the first story
  // scene.
  StartCoroutine(loading.Load(sName));
}

void CanvasHandler::VisitFields(FieldVisitor& v) {
  v.Field("activeMenu", activeMenu);
  v.Field("gameData", gameData);
  v.Field("topBar", topBar, FieldNeed::Required);
  v.Field("mainMenuScreen", mainMenuScreen, FieldNeed::Required);
  v.Field("levelSelection", levelSelection);
  v.Field("gearSelection", gearSelection);
  v.Field("characterSelection", characterSelection);
  v.Field("dailyReward", dailyReward);
  v.Field("infoPanel", infoPanel);
  v.Field("storePanel", storePanel);
  v.Field("languagePanel", languagePanel);
  v.Field("namePanel", namePanel);
  v.Field("settingsPanel", settingsPanel);
  v.Field("currentMenuName", currentMenuName);
  v.Field("previousMenuName", previousMenuName);
  v.Field("currentSubMenu", currentSubMenu);
  // Entries in menusList and subMenusList are found by the numeric value of MenuNames and
  // SubMenuNames, so their order must follow those enums. menusStack is not visited, as OnEnable
  // rebuilds it.
  v.Field("menusList", menusList);
  v.Field("subMenusList", subMenusList);
  v.Field("isSubMenuVisible", isSubMenuVisible);
  v.Field("errorOnInternet", errorOnInternet);
  v.Field("noInternetAvailablePopup", noInternetAvailablePopup);
  v.Field("storySceneName_One", storySceneName_One);
  v.Field("storySceneName_Two", storySceneName_Two);
  loading.VisitFields(v);
  v.Field("exitPopup", exitPopup, FieldNeed::Required);
}

namespace {
std::string MenuName(MenuNames menu) {
  // A value without a name is shown as its number, so the history stays readable.
  for (const EnumName<MenuNames>& named : EnumNames(menu))
    if (named.value == menu) return std::string(named.name);
  return std::to_string(static_cast<int>(menu));
}

// `menusStack=[MAIN_MENU,MODE_SELECTION]`: the screens the back button returns through, oldest first.
std::string DescribeHistory(const CanvasHandler& handler) {
  std::string names;
  for (MenuNames menu : handler.menusStack) names.append(names.empty() ? "" : ",").append(MenuName(menu));
  return "menusStack=[" + names + "]";
}
}  // namespace

// BackControl looks for OnClick_CloseSubMenu and OnClick_HandleBackMenu by text with the
// "CanvasHandler." prefix. Renaming either here without changing that text would compile, yet the
// back keys would no longer find the button.
TORVU_COMPONENT(CanvasHandler) {
  using C = CanvasHandler;
  type.State(DescribeHistory);
  type.Op("ShowMenu", &C::ShowMenuNumber)
      .Op("ShowSubMenu", &C::ShowSubMenuNumber)
      .Op("OnClick_CloseSubMenu", &C::OnClick_CloseSubMenu)
      .Op("OnClick_HandleBackMenu", &C::OnClick_HandleBackMenu)
      .Op("OnClick_Play", &C::OnClick_Play)
      .Op("EnableMenu", &C::EnableMenuNumber)
      .Op("OnClick_ExitGame", &C::OnClick_ExitGame)
      .Op("OnClick_OpenModeSelection", &C::OnClick_OpenModeSelection)
      .Op("OnClick_SelectMode", &C::OnClick_SelectMode)
      .Op("OnClick_CharacterSelection", &C::OnClick_CharacterSelection)
      .Op("OnClick_HorseSelection", &C::OnClick_HorseSelection)
      .Op("OnClick_OpenNamePopup", &C::OnClick_OpenNamePopup)
      .Op("OnClick_OpenPrivacyPolicy", &C::OnClick_OpenPrivacyPolicy)
      .Op("OnClick_OpenLanguagePopup", &C::OnClick_OpenLanguagePopup)
      .Op("OnClick_OpenSettings", &C::OnClick_OpenSettings)
      .Op("OnClick_OpenStorePopup", &C::OnClick_OpenStorePopup)
      .Op("OnClick_OpenGrenadePopup", &C::OnClick_OpenGrenadePopup)
      .Op("OnClick_OpenHealthKitPopup", &C::OnClick_OpenHealthKitPopup)
      .Op("OnClick_OpenDailyReward", &C::OnClick_OpenDailyReward)
      .Op("MenuHandeling", &C::MenuHandeling)
      .Op("CheckForLevelUpMenu", &C::CheckForLevelUpMenu)
      .Op("CheckForInternet", &C::CheckForInternet)
      .Op("HandleInternetStatusChanged", &C::HandleInternetStatusChanged)
      .Op("RetryCallBack", &C::RetryCallBack)
      .Op("LoadMainMenuAsync", &C::LoadMainMenuAsync);
}

}  // namespace torvu
