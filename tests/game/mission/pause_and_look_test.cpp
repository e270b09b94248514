// The real story scene at play: the mission pauses when the player turns away
// from the game, the pause keys open and close the pause menu, the mouse looks
// round only while the mission is being played, and the weapon keys go round
// the weapons the level offers.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/application_life.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/network.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/temp_folder.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/selectable.h"
#include "game/core/constants.h"
#include "game/core/player_prefs_manager.h"
#include "game/mission/gameplay_instruction.h"
#include "game/mission/hud_menu_manager.h"
#include "game/mission/level_objective_menu_manager.h"
#include "game/mission/player_ui_manager.h"

namespace torvu {
namespace {

// The length of one engine step in seconds. Every wait in these tests is a whole number of these
// steps, so they do not depend on the speed of the machine.
constexpr double kFrame = 1.0 / 60;
using Weapon = CurrentlyEquipedWeapon;

// Runs the whole engine with the shipped story scene. SetUp() leaves the mission on its objective
// screen; a test calls Play() when it needs the mission under way.
class MissionAtPlay : public ::testing::Test {
 protected:
  // Story level 4, the watchtower court, offers the unarmed and club buttons and starts with the club.
  void SetUp() override {
    // The data folder and the preferences go to the temporary folder before any preference is
    // written, so the tests neither read nor change a player's own.
    ASSERT_TRUE(DataFolder::SetPath(folder.path()));
    ASSERT_TRUE(PlayerPrefs::Open(folder.path()));
    Network::SetOverride(true);
    PlayerPrefsManager::SetSound(PlayerPrefsManager::Yes);
    PlayerPrefsManager::SetMode(Constants::Mode::StoryOne);
    // Counts from zero, so 3 is the fourth level.
    PlayerPrefsManager::SetCurrentLevelOfStoryOne(3);
    LoadMission();
  }
  // Also called in the middle of a test to begin again. The HUD is looked up anew each time, as
  // the pointer from the scene before must not be used after a load.
  void LoadMission() {
    ASSERT_TRUE(SceneManager::LoadScene("StoryOne_Levels"));
    Frames(2);
    hud = HudMenuManager::Instance();
    ASSERT_NE(hud, nullptr);
  }
  void TearDown() override {
    // The override and the data folder are shared by the whole process and would otherwise carry
    // over into the next test.
    Network::SetOverride(std::nullopt);
    DataFolder::ResetForTests();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Step(kFrame);
  }
  // Adding a half rounds to the nearest frame. 0.6 seconds is 36 frames, and a quotient a hair
  // under 36 would otherwise be cut to 35.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }
  // Goes through the button's own handler, so the mission starts as it does for a player. A failed
  // assertion here ends only this helper, not the test that called it.
  void Play() {
    auto* objective = engine.world().FindObjectOfType<LevelObjectiveMenuManager>();
    ASSERT_NE(objective, nullptr);
    objective->OnClick_PlayButton();
    Seconds(0.6);
    ASSERT_TRUE(Constants::isGameStarted);
  }
  void Tap(KeyCode key) {
    Input::TapKey(key);
    Frames(2);
  }
  // Asks about the whole hierarchy: a pause menu under a hidden parent does not count as open.
  bool Paused() const { return hud->gamePauseMenu.get()->activeInHierarchy(); }

  testing::TempFolder folder;  // outlives the engine, which stores at quit
  Engine engine;
  HudMenuManager* hud = nullptr;
};

enum class Away { FocusLost, Background };

// One way of being away and whether it must pause. The before step runs after play has begun and
// puts the mission into a special state; an empty one is skipped.
struct AbsenceCase {
  const char* what;
  bool play;
  std::function<void(HudMenuManager&)> before;
  Away away;
  bool pauses;
};

TEST_F(MissionAtPlay, TurningAwayPausesAMissionThatCanBePausedAndNothingElse) {
  const AbsenceCase cases[] = {
      {"playing, the window lost the focus", true, nullptr, Away::FocusLost, true},
      {"playing, the game went into the background", true, nullptr, Away::Background, true},
      {"the objective screen, before play", false, nullptr, Away::FocusLost, false},
      {"a store frozen the game", true, [](HudMenuManager& h) { h.OpenGrenadeMenu(); }, Away::FocusLost, false},
      {"the mission is decided", true, [](HudMenuManager& h) { h.LevelComplete(); }, Away::Background, false},
      {"the result screen", true, [](HudMenuManager& h) { h.GameOver(); }, Away::FocusLost, false},
  };
  for (const AbsenceCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a fresh mission, so a pause, a result or a frozen store from the last one
    // cannot decide this one.
    LoadMission();
    if (c.play) Play();
    if (c.before) c.before(*hud);
    Frames(1);
    // Taken after the before step. With the store open, time already stands still, and a case that
    // must not pause has to leave that value as it was rather than set it to 1.
    const double timeScale = Time::timeScale();
    ApplicationLife& life = ApplicationLife::Get();
    if (c.away == Away::FocusLost) life.SetFocused(false);
    else life.SetInBackground(true);
    Frames(1);
    EXPECT_EQ(Paused(), c.pauses);
    EXPECT_EQ(Time::timeScale(), c.pauses ? 0 : timeScale);
    // Both signals are put back whichever was used, so the next case starts with the game in front
    // and focused.
    life.SetFocused(true);
    life.SetInBackground(false);
    Frames(1);
    EXPECT_EQ(Paused(), c.pauses) << "coming back leaves the pause menu up until the player resumes";
  }
}

TEST_F(MissionAtPlay, ThePauseKeysOpenThePauseMenuAndTheyOrTheBackKeysCloseIt) {
  Play();
  Tap(KeyCode::Escape);
  EXPECT_TRUE(Paused());
  EXPECT_EQ(Time::timeScale(), 0);
  Tap(KeyCode::Escape);
  EXPECT_FALSE(Paused());
  EXPECT_EQ(Time::timeScale(), 1);
  Tap(KeyCode::PadStart);
  EXPECT_TRUE(Paused());
  // Not a pause key: it closes the menu as a back key, where the second Escape above closed it as
  // a pause key.
  Tap(KeyCode::PadB);
  EXPECT_FALSE(Paused()) << "back from the pause menu is resume";
  hud->GameOver();
  Frames(1);
  Tap(KeyCode::Escape);
  EXPECT_FALSE(Paused()) << "no pause on the result screen";
}

TEST_F(MissionAtPlay, TheMouseLooksRoundOnlyWhileTheMissionIsBeingPlayed) {
  Frames(1);
  EXPECT_FALSE(Input::cursorLocked()) << "the objective screen wants the pointer";
  Play();
  EXPECT_TRUE(Input::cursorLocked());
  Tap(KeyCode::Escape);
  EXPECT_FALSE(Input::cursorLocked()) << "the pause menu";
  Tap(KeyCode::Escape);
  EXPECT_TRUE(Input::cursorLocked());
  GameObject* popup = hud->instructionPopup.get()->gameObject();
  // The popup frees the pointer without the pause menu being open, so the cursor cannot depend on
  // the pause menu alone.
  hud->instructionPopup.get()->ShowInstruction("Wave 2");
  Frames(1);
  EXPECT_FALSE(Input::cursorLocked()) << "a popup with a button to close it";
  popup->SetActive(false);
  Frames(1);
  EXPECT_TRUE(Input::cursorLocked());
  // No frame is stepped before the check: the pointer must be released while the HUD is being
  // switched off, since a hidden HUD may get no later update.
  hud->gameObject()->SetActive(false);
  EXPECT_FALSE(Input::cursorLocked()) << "leaving the mission gives the pointer back";
}

TEST_F(MissionAtPlay, TheSelectionPassesOverTheOnScreenControlsButNotThePauseMenu) {
  // Counted so that the loop cannot pass by finding nothing at all.
  int controls = 0;
  for (Selectable* control : hud->playerControlsMenu.get()->GetComponentsInChildren<Selectable>(true)) {
    ++controls;
    EXPECT_FALSE(control->navigable) << control->gameObject()->name;
  }
  EXPECT_GT(controls, 5) << "the weapon buttons, the pause and store buttons";
  for (Selectable* control : hud->gamePauseMenu.get()->GetComponentsInChildren<Selectable>(true))
    EXPECT_TRUE(control->navigable) << control->gameObject()->name;
}

TEST_F(MissionAtPlay, TheWeaponKeysGoRoundTheWeaponsTheLevelOffers) {
  Play();
  PlayerUIManager* controls = PlayerUIManager::Instance();
  ASSERT_NE(controls, nullptr);
  // Waits out the lock that follows a weapon change, or the first key below could be ignored.
  Seconds(PlayerUIManager::kWeaponLockSeconds);
  ASSERT_EQ(controls->currentlyEquipedWeapon, Weapon::Club);
  struct Step {
    KeyCode key;
    Weapon weapon;
  };
  // Round the two buttons the level shows, past the five it hides, either way.
  const Step steps[] = {{KeyCode::R, Weapon::None}, {KeyCode::PadRight, Weapon::Club},
                        {KeyCode::F, Weapon::None}, {KeyCode::PadLeft, Weapon::Club}};
  // From the club the keys give none, club, none, club. With two weapons on offer, forward and
  // backward land on the same one, so each key must simply change to the other.
  for (const Step& step : steps) {
    Tap(step.key);
    EXPECT_EQ(controls->currentlyEquipedWeapon, step.weapon) << KeyCodeName(step.key);
    // The second tap falls within the lock and must change nothing; the wait after it opens the
    // buttons for the next step.
    Tap(step.key);
    EXPECT_EQ(controls->currentlyEquipedWeapon, step.weapon) << "the buttons are locked a moment after a change";
    Seconds(PlayerUIManager::kWeaponLockSeconds);
  }
  // The lock has run out by now, so only the pause can be what holds the weapon back.
  Tap(KeyCode::Escape);
  Tap(KeyCode::R);
  EXPECT_EQ(controls->currentlyEquipedWeapon, Weapon::Club) << "not while paused";
}

}  // namespace
}  // namespace torvu
