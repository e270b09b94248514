#pragma once
// The game's real scenes in this process, with the desktop's translation of
// SDL's events and the interface's selection, but no window: a fresh data
// folder and preference store, the network up, the first daily reward
// already claimed so the main menu is open to the player.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/network.h"
#include "engine/platform/player_prefs.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_navigation.h"
#include "game/core/constants.h"
#include "game/core/player_data_controller.h"
#include "game/core/player_prefs_manager.h"
#include "game/menus/canvas_handler.h"
#include "game/mission/hud_menu_manager.h"
#include "game/mission/level_objective_menu_manager.h"
#include "game/mission/player_spawner_menu_manager.h"

namespace torvu::testing {

class GameInProcess : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  void SetUp() override {
    data = std::filesystem::temp_directory_path() / ("torvu-game-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    ASSERT_TRUE(DataFolder::SetPath(data));
    ASSERT_TRUE(PlayerPrefs::Open(data));
    Network::SetOverride(true);
    PlayerPrefs::SetInt(PlayerPrefsManager::IsPlayerNameSet, PlayerPrefsManager::Yes);
    PlayerPrefsManager::SetSound(PlayerPrefsManager::Yes);
    navigation = &engine.Use<UiNavigation>();
  }
  void TearDown() override {
    engine.Quit();
    Network::SetOverride(std::nullopt);
    DataFolder::ResetForTests();
    std::filesystem::remove_all(data);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Step(kFrame);
  }
  void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

  // The main menu, its buttons open as after the first daily reward.
  void OpenMainMenu() {
    ASSERT_TRUE(SceneManager::LoadScene("Menu"));
    Frames(2);
    PlayerDataController* saved = PlayerDataController::Instance();
    ASSERT_NE(saved, nullptr);
    saved->playerData.claimedFirstDailyReward = true;
    saved->playerData.usedMainMenuBefore = true;
    CanvasHandler* menus = CanvasHandler::Instance();
    ASSERT_NE(menus, nullptr);
    menus->ShowMenu(MenuNames::GEAR_SELECTION);  // the main menu unlocks when it is shown again
    menus->OnClick_HandleBackMenu();
    Frames(2);
  }
  // Story level 4, the watchtower court, at its objective screen.
  void OpenMission() {
    PlayerPrefsManager::SetMode(Constants::Mode::StoryOne);
    PlayerPrefsManager::SetCurrentLevelOfStoryOne(3);
    ASSERT_TRUE(SceneManager::LoadScene("StoryOne_Levels"));
    Frames(2);
    ASSERT_NE(HudMenuManager::Instance(), nullptr);
  }
  GameObject* Player() const {
    HudMenuManager* hud = HudMenuManager::Instance();
    return hud && hud->playerSpawnerMenuManager ? hud->playerSpawnerMenuManager->currentPlayer.get() : nullptr;
  }
  bool Shown(const char* path) {
    GameObject* object = engine.world().FindByPath(path);
    return object && object->activeInHierarchy();
  }
  std::string Selected() const {
    const Selectable* selected = navigation->selected();
    return selected ? World::PathOf(selected->gameObject()) : "nothing";
  }

  std::filesystem::path data;
  Engine engine;
  UiNavigation* navigation = nullptr;
};

}  // namespace torvu::testing
