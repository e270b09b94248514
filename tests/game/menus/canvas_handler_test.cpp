/*
 * Drives the menu navigator as a player would and checks which screen, which popup and what
 * history are left. A test first sets the preferences or the network, then calls Arrive(), which
 * opens the first screen, and then uses the click handlers. Screens are kept in a history that
 * back walks down, while popups lie over the current screen and never enter it. Back therefore has
 * three outcomes: it closes an open popup, returns to the screen before, or, with one entry left,
 * opens the exit popup.
 */
#include "game/menus/canvas_handler.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/time.h"
#include "engine/platform/application.h"
#include "game/core/player_prefs_manager.h"
#include "game/menus/navigator_fixture.h"

namespace torvu {
namespace {

using Prefs = PlayerPrefsManager;
using M = MenuNames;

// Nothing is added here: the canvas, the saved data, the ads and the helpers Arrive(), Popup() and
// ShownScreens() come with NavigatorFixture.
class CanvasHandlerTest : public testing::NavigatorFixture {};

TEST_F(CanvasHandlerTest, ArrivalOpensTheScreenTheReturnTargetAsksForAndResetsIt) {
  struct Case {
    int returnTarget;
    M screen;
  };
  // The return target is a numbering of its own, not the screen's value: 2 asks for gear
  // selection, whose screen value is 1. A number with no screen, such as 7, opens the main menu.
  for (const Case& c : std::vector<Case>{{0, M::MAIN_MENU}, {1, M::MAIN_MENU}, {2, M::GEAR_SELECTION},
                                         {3, M::LEVEL_SELECTION}, {4, M::MODE_SELECTION}, {7, M::MAIN_MENU}}) {
    SCOPED_TRACE(c.returnTarget);
    // All cases share one canvas, so each starts by disabling it and hiding its screens. A screen
    // left over from the case before would otherwise show up in ShownScreens().
    canvas->gameObject()->SetActive(false);
    for (auto& screen : canvas->menusList) screen->SetActive(false);
    canvas->currentMenuName = M::MAIN_MENU;
    Prefs::SetNext(c.returnTarget);
    Arrive();
    EXPECT_EQ(canvas->currentMenuName, c.screen);
    EXPECT_EQ(ShownScreens(), std::to_string(static_cast<int>(c.screen)));
    // The main menu lies under the requested screen, so back has somewhere to go. Arriving on the
    // main menu itself puts it there twice.
    EXPECT_EQ(canvas->menusStack, (std::vector<M>{M::MAIN_MENU, c.screen})) << "the history starts afresh";
    // The target is used up by the arrival, so the next one opens the main menu unless a new
    // target is set.
    EXPECT_EQ(Prefs::GetNext(), 0);
  }
}

TEST_F(CanvasHandlerTest, BackWalksTheHistoryThenOpensTheExitPopup) {
  struct Case {
    const char* what;
    std::vector<M> shown;  // after arriving on the main menu
    std::vector<M> historyAfterBack;
    M screenAfterBack;
  };
  // Arrival already leaves two main menu entries. The first case goes from two entries to one, the
  // second from five to four, and repeated screens are kept as separate steps.
  const std::vector<Case> cases = {
      {"the main menu twice: back keeps it", {}, {M::MAIN_MENU}, M::MAIN_MENU},
      {"gear, mode, gear: back shows mode",
       {M::GEAR_SELECTION, M::MODE_SELECTION, M::GEAR_SELECTION},
       {M::MAIN_MENU, M::MAIN_MENU, M::GEAR_SELECTION, M::MODE_SELECTION},
       M::MODE_SELECTION},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    canvas->gameObject()->SetActive(false);
    for (auto& screen : canvas->menusList) screen->SetActive(false);
    canvas->exitPopup->SetActive(false);
    Arrive();
    for (M menu : c.shown) canvas->ShowMenu(menu);
    canvas->OnClick_HandleBackMenu();
    EXPECT_EQ(canvas->menusStack, c.historyAfterBack);
    EXPECT_EQ(canvas->currentMenuName, c.screenAfterBack);
    // Going back sets the previous screen to the one now shown, not to the one just left.
    EXPECT_EQ(canvas->previousMenuName, c.screenAfterBack);
    EXPECT_EQ(ShownScreens(), std::to_string(static_cast<int>(c.screenAfterBack)));
    EXPECT_FALSE(canvas->exitPopup->activeSelf());
  }
  // Back down to one entry, then the next back asks whether to leave.
  for (int i = 0; i < 3; ++i) canvas->OnClick_HandleBackMenu();
  // This goes on from the last case above, whose four entries become one after three steps back. A
  // case added at the end of the list would change that count.
  EXPECT_EQ(canvas->menusStack, std::vector<M>{M::MAIN_MENU});
  EXPECT_FALSE(canvas->exitPopup->activeSelf());
  // With a single entry there is nothing to go back to, so the popup opens and the main menu stays
  // shown beneath it.
  canvas->OnClick_HandleBackMenu();
  EXPECT_TRUE(canvas->exitPopup->activeSelf());
  EXPECT_EQ(ShownScreens(), "0");
}

TEST_F(CanvasHandlerTest, ArrivingOnLevelSelectionGoesBackToTheMainMenu) {
  // Target 3 puts level selection on top of the main menu, so one step back is enough to reach it.
  Prefs::SetNext(3);
  Arrive();
  canvas->OnClick_HandleBackMenu();
  EXPECT_EQ(ShownScreens(), "0");
  EXPECT_EQ(canvas->menusStack, std::vector<M>{M::MAIN_MENU});
}

TEST_F(CanvasHandlerTest, APopupOpensAtTheValueOfItsNameAndReplacesTheOneOpen) {
  Arrive();
  for (SubMenuNames popup : {SubMenuNames::NAME_PANEL, SubMenuNames::PRIVACY_POLICY, SubMenuNames::LANGUAGE_POPUP,
                             SubMenuNames::SETTING_POPUP, SubMenuNames::STORE, SubMenuNames::INFO_POPUP,
                             SubMenuNames::LOADING, SubMenuNames::GRENADE_STORE, SubMenuNames::HEALTH_KIT_STORE,
                             SubMenuNames::DAILY_REWARD, SubMenuNames::LEVEL_UP_POPUP}) {
    SCOPED_TRACE(static_cast<int>(popup));
    canvas->ShowSubMenu(popup);
    // The whole list is checked after each popup, so one left open from the round before is
    // caught.
    for (std::size_t i = 0; i < canvas->subMenusList.size(); ++i) {
      // The popup's value is its index in the list, so a position without a panel stays in place
      // as null and is passed over here.
      if (GameObject* panel = canvas->subMenusList[i].get()) {
        EXPECT_EQ(panel->activeSelf(), i == static_cast<std::size_t>(popup)) << "position " << i;
      }
    }
    EXPECT_TRUE(canvas->isSubMenuVisible);
    EXPECT_EQ(canvas->currentSubMenu, popup);
  }
  canvas->OnClick_CloseSubMenu();
  EXPECT_FALSE(canvas->isSubMenuVisible);
  EXPECT_FALSE(Popup(SubMenuNames::LEVEL_UP_POPUP)->activeSelf());
}

TEST_F(CanvasHandlerTest, BackWithAPopupOpenOnlyClosesIt) {
  Arrive();
  canvas->ShowMenu(M::GEAR_SELECTION);
  canvas->OnClick_OpenSettings();
  // This is a copy, taken before back is pressed, so the comparison below shows that the history
  // was left alone.
  const std::vector<M> history = canvas->menusStack;
  canvas->OnClick_HandleBackMenu();
  EXPECT_FALSE(Popup(SubMenuNames::SETTING_POPUP)->activeSelf());
  EXPECT_FALSE(canvas->isSubMenuVisible);
  EXPECT_EQ(canvas->menusStack, history);
  EXPECT_EQ(ShownScreens(), "1");
}

TEST_F(CanvasHandlerTest, AMissingPanelIsLoggedAndThePlayGoesOn) {
  Arrive();
  // Position 8 has no panel, 99 lies past the end of the list, and the screen value -1 below lies
  // before the start. All three must be survived.
  canvas->ShowSubMenu(static_cast<SubMenuNames>(8));
  canvas->ShowSubMenu(static_cast<SubMenuNames>(99));
  canvas->ShowMenu(static_cast<MenuNames>(-1));
  // The screen goes on the history even though it could not be shown, so it takes a step back to
  // leave it.
  EXPECT_EQ(canvas->menusStack.back(), static_cast<M>(-1));
  canvas->OnClick_HandleBackMenu();  // closes the popup that never was
  canvas->OnClick_HandleBackMenu();
  EXPECT_EQ(ShownScreens(), "0");
}

// The flag is the popup's reward not yet collected: it stays up while the
// popup is shown, so a game ended then shows the popup at the next arrival.
TEST_F(CanvasHandlerTest, TheLevelUpPopupOpensAtEachArrivalUntilItsRewardIsCollected) {
  Prefs::SetShowLevelUpMenu(Prefs::Yes);
  Arrive();
  EXPECT_TRUE(Popup(SubMenuNames::LEVEL_UP_POPUP)->activeSelf());
  // Showing the popup does not clear the flag.
  EXPECT_EQ(Prefs::GetShowLevelUpMenu(), Prefs::Yes);
  canvas->OnClick_CloseSubMenu();
  canvas->gameObject()->SetActive(false);
  Arrive();
  EXPECT_TRUE(Popup(SubMenuNames::LEVEL_UP_POPUP)->activeSelf()) << "left without its reward";
  canvas->OnClick_CloseSubMenu();
  canvas->gameObject()->SetActive(false);
  Prefs::SetShowLevelUpMenu(Prefs::No);  // what collecting the reward does
  Arrive();
  EXPECT_FALSE(Popup(SubMenuNames::LEVEL_UP_POPUP)->activeSelf());
}

TEST_F(CanvasHandlerTest, TheFirstPlayEverLoadsTheStoryAndEveryLaterOneOpensGearSelection) {
  // Game time is stopped first, so the check for 1 proves that the play button starts it again.
  Time::SetTimeScale(0);
  Arrive();
  canvas->OnClick_Play();
  EXPECT_EQ(Time::timeScale(), 1.0f) << "the loading routine counts game time";
  EXPECT_EQ(ShownScreens(), "0");
  EXPECT_TRUE(saved->playerData.usedMainMenuBefore);

  // A later run reads the mark back from the saved game.
  Destroy(saved->gameObject());
  // The step lets the old controller go before a new one is made. The fixture's pointer must then
  // be replaced, as it refers to a destroyed object.
  engine.Step(kFrame);
  saved = GameObject::Create("GameServices")->AddComponent<PlayerDataController>();
  ASSERT_TRUE(saved->playerData.usedMainMenuBefore);
  canvas->OnClick_Play();
  EXPECT_EQ(ShownScreens(), "1");
}

TEST_F(CanvasHandlerTest, TheNoInternetPopupStaysUntilARetryFindsTheNetwork) {
  // The network must be off before Arrive(), because the arrival is what opens the popup here.
  Network::SetOverride(false);
  Arrive();
  GameObject* popup = canvas->noInternetAvailablePopup->gameObject();
  EXPECT_TRUE(canvas->errorOnInternet);
  EXPECT_TRUE(popup->activeSelf());

  ads->OnInternetStatusChanged.Raise(true);
  EXPECT_TRUE(popup->activeSelf()) << "only a retry takes it down";
  // A retry that finds no network changes nothing, and the SDK is not initialized until one
  // succeeds.
  canvas->noInternetAvailablePopup->OnRetryAction.Raise(false);
  EXPECT_TRUE(popup->activeSelf());
  EXPECT_EQ(sdk->initializeCalls, 0);

  canvas->noInternetAvailablePopup->OnRetryAction.Raise(true);
  EXPECT_FALSE(popup->activeSelf());
  EXPECT_FALSE(canvas->errorOnInternet);
  EXPECT_EQ(sdk->initializeCalls, 1);

  // Losing the network later brings the popup back, even after a successful retry.
  ads->OnInternetStatusChanged.Raise(false);
  EXPECT_TRUE(popup->activeSelf());
  canvas->gameObject()->SetActive(false);
  EXPECT_TRUE(ads->OnInternetStatusChanged.empty()) << "a disabled navigator stops listening";
}

TEST_F(CanvasHandlerTest, TheNewestNavigatorIsTheOneReached) {
  Arrive();
  EXPECT_EQ(CanvasHandler::Instance(), canvas);
  // A second navigator takes over Instance() as soon as it is added, while the first one is still
  // alive.
  auto* newer = GameObject::Create("Newer")->AddComponent<CanvasHandler>();
  EXPECT_EQ(CanvasHandler::Instance(), newer);
  Destroy(newer->gameObject());
  engine.Step(kFrame);
  EXPECT_EQ(CanvasHandler::Instance(), nullptr) << "the older one is not brought back";
}

TEST_F(CanvasHandlerTest, ExitQuitsTheGame) {
  Arrive();
  canvas->OnClick_ExitGame();
  // Quitting is a request that can be read back, so the test process runs on.
  EXPECT_TRUE(Application::QuitRequested());
}

}  // namespace
}  // namespace torvu
