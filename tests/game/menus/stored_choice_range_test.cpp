// The real menu scene opened over stored choices the screens do not offer: a
// character, horse or weapon index out of range, a level beyond the table.
// Each screen shows the nearest choice it has and logs it; none reads past a list.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/network.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/temp_folder.h"
#include "engine/scene/scene_manager.h"
#include "game/core/log_capture.h"
#include "game/core/player_prefs_manager.h"
#include "game/menus/canvas_handler.h"
#include "game/menus/character_selection.h"
#include "game/menus/gear_selection.h"
#include "game/menus/gears_buttons_toggle.h"
#include "game/menus/horse_selection.h"
#include "game/menus/level_select.h"
#include "game/menus/main_menu.h"

namespace torvu {
namespace {

using Prefs = PlayerPrefsManager;

// The one shown model of `models`; -1 for none, -2 for more than one.
int ShownIndex(const std::vector<Ref<GameObject>>& models) {
  int shown = -1;
  for (std::size_t i = 0; i < models.size(); ++i) {
    GameObject* model = models[i].get();
    if (!model || !model->activeSelf()) continue;
    shown = shown == -1 ? static_cast<int>(i) : -2;
  }
  return shown;
}

template <class Screen>
Screen* ScreenOf(MenuNames menu) {
  GameObject* panel = CanvasHandler::Instance()->menusList.at(static_cast<std::size_t>(menu)).get();
  return panel ? panel->GetComponentInChildren<Screen>(true) : nullptr;
}

// What a screen shows: the index it took and the one of its models shown.
struct Shown {
  int index;
  int model;
};

struct Case {
  const char* what;
  std::string_view key;
  int stored;
  MenuNames screen;
  // Opens nothing more than the screen; returns what it shows and how many choices it has.
  std::function<Shown(int* count)> look;
  bool nearestIsLast;  // else the first
  // The character and horse tab strips open on their first tab after the
  // screen took the stored choice: the screen then ends on choice 0.
  bool endsOnFirstTab;
};

Shown LookAtCharacters(int* count) {
  auto* screen = ScreenOf<CharacterSelection>(MenuNames::CHARACTER_SELECTION);
  *count = static_cast<int>(screen->characters.size());
  return {screen->currentCharacterIndex, ShownIndex(screen->characters)};
}

Shown LookAtHorses(int* count) {
  auto* screen = ScreenOf<HorseSelection>(MenuNames::HORSE_SELECTION);
  *count = static_cast<int>(screen->horses.size());
  return {screen->currentHorseIndex, ShownIndex(screen->horses)};
}

Shown LookAtAxes(int* count) {
  auto* screen = ScreenOf<GearSelection>(MenuNames::GEAR_SELECTION);
  *count = static_cast<int>(screen->axeGear.size());
  return {screen->currentGearIndex, ShownIndex(screen->axeGear)};
}

Shown LookAtBows(int* count) {
  auto* screen = ScreenOf<GearSelection>(MenuNames::GEAR_SELECTION);
  screen->gearsButtonsToggle->OnClick_ChangeWeaponContainer(static_cast<int>(SelectedWeaponType::Bow));
  *count = static_cast<int>(screen->bowGear.size());
  return {screen->currentGearIndex, ShownIndex(screen->bowGear)};
}

Shown LookAtMainMenu(int* count) {
  auto* menu = ScreenOf<MainMenu>(MenuNames::MAIN_MENU);
  *count = static_cast<int>(menu->character.size());
  const int model = ShownIndex(menu->character);
  return {model, model};
}

class StoredChoiceOutOfRange : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(DataFolder::SetPath(folder.path()));
    ASSERT_TRUE(PlayerPrefs::Open(folder.path()));
    Network::SetOverride(true);
    PlayerPrefs::SetInt(Prefs::IsPlayerNameSet, Prefs::Yes);
  }
  void TearDown() override {
    Network::SetOverride(std::nullopt);
    DataFolder::ResetForTests();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0 / 60);
  }

  testing::TempFolder folder;
  Engine engine;
};

TEST_F(StoredChoiceOutOfRange, EachScreenShowsTheNearestChoiceAndLogsIt) {
  const std::vector<Case> cases = {
      {"character far above", Prefs::CurrentlySelectedCharacter, 99, MenuNames::CHARACTER_SELECTION,
       &LookAtCharacters, true, true},
      {"character below", Prefs::CurrentlySelectedCharacter, -3, MenuNames::CHARACTER_SELECTION, &LookAtCharacters,
       false, true},
      {"horse far above", Prefs::CurrentlySelectedHorse, 1000000, MenuNames::HORSE_SELECTION, &LookAtHorses, true, true},
      {"horse below", Prefs::CurrentlySelectedHorse, -1, MenuNames::HORSE_SELECTION, &LookAtHorses, false, true},
      {"axe below", Prefs::CurrentlySelectedAxe, -2, MenuNames::GEAR_SELECTION, &LookAtAxes, false, false},
      {"axe above", Prefs::CurrentlySelectedAxe, 50, MenuNames::GEAR_SELECTION, &LookAtAxes, true, false},
      {"bow at the int limit", Prefs::CurrentlySelectedBow, 2147483647, MenuNames::GEAR_SELECTION, &LookAtBows,
       true, false},
      {"bow at the lowest int", Prefs::CurrentlySelectedBow, -2147483647 - 1, MenuNames::GEAR_SELECTION,
       &LookAtBows, false, false},
      {"main menu character above", Prefs::CurrentlySelectedCharacter, 7, MenuNames::MAIN_MENU, &LookAtMainMenu,
       true, false},
      {"main menu character below", Prefs::CurrentlySelectedCharacter, -1, MenuNames::MAIN_MENU, &LookAtMainMenu,
       false, false},
  };
  ASSERT_TRUE(SceneManager::LoadScene("Menu"));
  Frames(2);
  ASSERT_NE(CanvasHandler::Instance(), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerPrefs::SetInt(c.key, c.stored);
    testing::LogCapture log;
    CanvasHandler::Instance()->ShowMenu(MenuNames::MODE_SELECTION);
    CanvasHandler::Instance()->ShowMenu(c.screen);
    Frames(1);
    int count = 0;
    const Shown shown = c.look(&count);
    ASSERT_GT(count, 1);
    const int nearest = c.nearestIsLast ? count - 1 : 0;
    const int expected = c.endsOnFirstTab ? 0 : nearest;
    EXPECT_EQ(shown.index, expected);
    EXPECT_EQ(shown.model, expected) << "that choice's model, alone";
    EXPECT_TRUE(log.Has(LogLevel::Error, " " + std::to_string(c.stored) + " is not among the " + std::to_string(count) +
                                             " offered; showing " + std::to_string(nearest)))
        << "the stored value and the nearest choice are logged";
    EXPECT_EQ(PlayerPrefs::GetInt(c.key), c.stored) << "showing another choice stores nothing";
    PlayerPrefs::SetInt(c.key, 0);
  }
}

// The level select reads no stored level when it opens; one beyond the table
// leaves it on its first page, and playing stores the level picked.
TEST_F(StoredChoiceOutOfRange, ALevelBeyondTheTableLeavesTheLevelSelectOnItsFirstPage) {
  PlayerPrefs::SetInt(Prefs::Mode, 1);
  for (const int level : {99, -5}) {
    SCOPED_TRACE(level);
    PlayerPrefs::SetInt(Prefs::CurrentLevelOfStoryOne, level);
    ASSERT_TRUE(SceneManager::LoadScene("Menu"));
    Frames(2);
    CanvasHandler::Instance()->ShowMenu(MenuNames::LEVEL_SELECTION);
    Frames(1);
    auto* levels = ScreenOf<LevelSelect>(MenuNames::LEVEL_SELECTION);
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->levelPageCounter(), 0);
    EXPECT_EQ(ShownIndex(levels->levelsPage), 0);
    levels->LoadLevel(2);
    EXPECT_EQ(levels->levelCounter(), 2);
    levels->LoadLevel(static_cast<int>(levels->levelsOfStoryOne.size()));
    EXPECT_EQ(levels->levelCounter(), 2) << "a level without a button is not picked";
  }
}

}  // namespace
}  // namespace torvu
