/*
 * Builds a small CanvasHandler scene in which every screen and popup starts switched off, so a
 * panel that is on later was switched on by the code under test. SetUp first settles storage,
 * clock, ads SDK and network, then creates the components, with the navigator last. A test can
 * store preferences before Arrive(), pass time with RunFor, and read the outcome through
 * ShownScreens, Screen and Popup.
 */
#pragma once
// The main-menu scene in small: the navigator with a panel for each screen and
// popup (positions 6, 8, 9 and 10 empty), an exit popup, a top bar, the ads
// service on a scripted SDK, the saved game and the preference store in a
// folder of their own. The navigator wakes when Arrive() switches it on.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/application.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/network.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/temp_folder.h"
#include "engine/platform/wall_clock.h"
#include "engine/ui/text.h"
#include "game/core/player_data_controller.h"
#include "game/menus/canvas_handler.h"
#include "game/menus/top_bar_script.h"
#include "game/services/ads_manager.h"
#include "game/services/no_internet_popup.h"
#include "game/services/scripted_sdks.h"

namespace torvu::testing {

class NavigatorFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;
  static constexpr std::array<int, 4> kEmptyPopupPositions = {6, 8, 9, 10};

  // A failed ASSERT here makes gtest skip the test body, so no test runs on the null pointers
  // below; TearDown still runs.
  void SetUp() override {
    ASSERT_TRUE(DataFolder::SetPath(folder.path()));
    ASSERT_TRUE(PlayerPrefs::Open(folder.path()));
    Application::ResetForTests();
    WallClock::Pin(WallClock::kReproducibleStart);
    auto scripted = std::make_unique<ScriptedAdsSdk>();
    // Taken before the move, which leaves `scripted` null. The service holds the object from then
    // on, so this pointer must not be deleted.
    sdk = scripted.get();
    engine.Use<AdsSdkService>().Replace(std::move(scripted));
    Network::SetOverride(true);
    ads = GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    saved = GameObject::Create("GameServices")->AddComponent<PlayerDataController>();
    BuildNavigator();
  }
  void TearDown() override {
    Network::SetOverride(std::nullopt);
    WallClock::ResetForTests();
    Application::ResetForTests();
    DataFolder::ResetForTests();
  }

  void BuildNavigator() {
    GameObject* object = GameObject::Create("MenuNavigator");
    object->SetActive(false);
    canvas = object->AddComponent<CanvasHandler>();
    for (int i = 0; i < 6; ++i) canvas->menusList.emplace_back(Panel("Screen" + std::to_string(i)));
    // The index is the SubMenuNames value, so an empty position needs a null entry: left out,
    // popup 7 would slide to index 6. Fifteen positions less four empty ones give eleven panels.
    for (int i = 0; i <= 14; ++i) {
      const bool empty = std::find(kEmptyPopupPositions.begin(), kEmptyPopupPositions.end(), i) !=
                         kEmptyPopupPositions.end();
      canvas->subMenusList.emplace_back(empty ? nullptr : Panel("Popup" + std::to_string(i)));
    }
    canvas->exitPopup = Panel("ExitPopup");
    // These fields name objects already in the lists, so a panel switched through one is seen
    // through the other.
    canvas->mainMenuScreen = canvas->menusList[0];
    canvas->namePanel = canvas->subMenusList[0];
    canvas->settingsPanel = canvas->subMenusList[3];
    GameObject* noInternet = Panel("NoInternetPopup");
    canvas->noInternetAvailablePopup = noInternet->AddComponent<NoInternetPopup>();
    GameObject* bar = GameObject::Create("TopBar");
    topBar = bar->AddComponent<TopBarScript>();
    topBar->cashText = GameObject::Create("Cash")->AddComponent<Text>();
    topBar->nameText = GameObject::Create("Name")->AddComponent<Text>();
    canvas->topBar = topBar;
  }
  static GameObject* Panel(const std::string& name) {
    GameObject* panel = GameObject::Create(name);
    panel->SetActive(false);
    return panel;
  }
  void Arrive() { canvas->gameObject()->SetActive(true); }

  GameObject* Screen(MenuNames menu) const { return canvas->menusList[static_cast<std::size_t>(menu)].get(); }
  // Null for the empty positions. The index is not checked, so the value must lie within 0 to 14.
  GameObject* Popup(SubMenuNames popup) const { return canvas->subMenusList[static_cast<std::size_t>(popup)].get(); }
  // The screens that are switched on, by their MenuNames value.
  std::string ShownScreens() const {
    // Screens 0 and 3 on give "03"; none on gives "".
    std::string shown;
    for (std::size_t i = 0; i < canvas->menusList.size(); ++i)
      if (canvas->menusList[i]->activeSelf()) shown += std::to_string(i);
    return shown;
  }
  void RunFor(double seconds) {
    // Adding 0.5 rounds to the nearest frame: 0.25 s is 15 frames, even if the division falls just
    // short.
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) engine.Step(kFrame);
  }

  // Declared before the engine and so destroyed after it, which keeps the folder there while the
  // engine shuts down.
  TempFolder folder;
  Engine engine;
  ScriptedAdsSdk* sdk = nullptr;
  AdsManager* ads = nullptr;
  PlayerDataController* saved = nullptr;
  CanvasHandler* canvas = nullptr;
  TopBarScript* topBar = nullptr;
};

}  // namespace torvu::testing
