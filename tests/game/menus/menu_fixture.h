/*
 * Lets a menu script run without the real canvas. MenuFixture builds one NavigatorDouble, gives it
 * a top bar and an info popup, and keeps it in `navigator`; a test then acts on a script and reads
 * the recorded lists and label texts. ShowMenu and ShowSubMenu only append, so no panel is
 * switched on or off. `gears` stays null until a test sets it.
 */
#pragma once
// A stand-in navigator that records what the screens ask of it, over an
// engine with a sound player, a fresh preference store and a data folder.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/temp_folder.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_data.h"
#include "game/menus/info_dialoge.h"
#include "game/menus/menu_navigator.h"
#include "game/menus/top_bar_script.h"
#include "game/sound_fixture.h"

namespace torvu::testing {

class NavigatorDouble final : public MenuNavigator {
 public:
  GameData table;
  Ref<TopBarScript> topBar;
  Ref<InfoDialoge> infoPanel;
  Ref<GearSelection> gears;
  std::vector<MenuNames> menusShown;
  std::vector<SubMenuNames> subMenusShown;
  // EnableMenu overwrites this, so only the last menu asked for can be read back.
  MenuNames activeMenu = MenuNames::MAIN_MENU;

  void ShowMenu(MenuNames menuName) override { menusShown.push_back(menuName); }
  void ShowSubMenu(SubMenuNames menuName) override { subMenusShown.push_back(menuName); }
  void EnableMenu(MenuNames menu) override { activeMenu = menu; }
  const GameData* GameTable() const override { return &table; }
  TopBarScript* TopBar() const override { return topBar.get(); }
  InfoDialoge* InfoPanel() const override { return infoPanel.get(); }
  GearSelection* Gears() const override { return gears.get(); }

  // Gives "" both for a missing panel and for an empty label.
  std::string InfoShown() const { return infoPanel ? infoPanel->infoText->text : ""; }
};

inline Text* MakeLabel(const char* name) { return GameObject::Create(name)->AddComponent<Text>(); }
inline Image* MakeImage(const char* name) { return GameObject::Create(name)->AddComponent<Image>(); }
inline GameObject* MakeObject(const char* name) { return GameObject::Create(name); }

struct MenuFixture {
  TempFolder folder;  // outlives the engine, which stores at quit
  SoundFixture sound;
  NavigatorDouble* navigator = nullptr;

  MenuFixture() {
    // EXPECT, because a fatal gtest assertion returns from the function, which a constructor does
    // not allow.
    EXPECT_TRUE(PlayerPrefs::Open(folder.path()));
    EXPECT_TRUE(DataFolder::SetPath(folder.path()));
    navigator = GameObject::Create("Navigator")->AddComponent<NavigatorDouble>();
    GameObject* bar = GameObject::Create("TopBar");
    // Off while the script is added, so `cashText` is set before the bar is switched on.
    bar->SetActive(false);
    auto* top = bar->AddComponent<TopBarScript>();
    top->cashText = MakeLabel("Cash");
    bar->SetActive(true);
    navigator->topBar = top;
    auto* info = GameObject::Create("InfoPopup")->AddComponent<InfoDialoge>();
    info->infoText = MakeLabel("InfoText");
    navigator->infoPanel = info;
  }
  // Runs before the members are destroyed, so the engine and the folder still exist here.
  ~MenuFixture() { DataFolder::ResetForTests(); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) sound.engine.Step(1.0 / 60);
  }
  std::string TopBarCash() const { return navigator->topBar->cashText->text; }
};

}  // namespace torvu::testing
