// The window's and the application's life, from SDL's events, in a mission
// of the real game: turning away pauses it and lets go of the input; going
// into the background stores the preferences at once and pauses it too.
#include "app/desktop_life.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "app/desktop_gamepad.h"
#include "app/desktop_input.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/application_life.h"
#include "engine/platform/player_prefs.h"
#include "game/mission/pause_menu_manager.h"
#include "tests/desktop/game_in_process.h"

namespace torvu {
namespace {

SDL_Event WindowEvent(SDL_WindowEventID what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

SDL_Event AppEvent(SDL_EventType type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

class DesktopLifeTest : public testing::GameInProcess {
 protected:
  void SetUp() override {
    GameInProcess::SetUp();
    Application::ResetForTests();
    OpenMission();
    auto* objective = engine.world().FindObjectOfType<LevelObjectiveMenuManager>();
    ASSERT_NE(objective, nullptr);
    objective->OnClick_PlayButton();
    Seconds(0.6);
    ASSERT_TRUE(Constants::isGameStarted);
  }
  void TearDown() override {
    Application::ResetForTests();
    GameInProcess::TearDown();
  }
  bool Paused() { return Shown("Hud/PauseMenu"); }

  DesktopInput input;
  DesktopGamepad gamepad;
  DesktopLife life{input, gamepad};
};

TEST_F(DesktopLifeTest, LosingTheFocusOrBeingMinimisedPausesTheMissionAndLetsGoOfTheKeys) {
  for (SDL_WindowEventID away : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}) {
    SCOPED_TRACE(away == SDL_WINDOWEVENT_FOCUS_LOST ? "the focus lost" : "minimised");
    Input::SetKey(KeyCode::W, true);  // walking when the player turned away
    Frames(1);
    ASSERT_FALSE(Paused());
    EXPECT_TRUE(life.Handle(WindowEvent(away)));
    EXPECT_FALSE(life.present());
    EXPECT_FALSE(ApplicationLife::Get().focused());
    Frames(1);
    EXPECT_TRUE(Paused());
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(AudioListener::volume(), 0) << "silent, as the pause menu is";
    EXPECT_FALSE(Input::GetKey(KeyCode::W)) << "its release will never come";
    life.Handle(WindowEvent(away == SDL_WINDOWEVENT_FOCUS_LOST ? SDL_WINDOWEVENT_FOCUS_GAINED
                                                               : SDL_WINDOWEVENT_RESTORED));
    Frames(1);
    EXPECT_TRUE(life.present());
    EXPECT_TRUE(Paused()) << "back, the game waits for the player to resume";
    EXPECT_EQ(AudioListener::volume(), 0);
    HudMenuManager::Instance()->gamePauseMenu.get()->GetComponent<PauseMenuManager>()->OnClick_ResumeGame();
    Frames(1);
    EXPECT_EQ(AudioListener::volume(), 1) << "resumed with the sound on";
  }
}

// A phone may end a game in the background without another frame.
TEST_F(DesktopLifeTest, GoingIntoTheBackgroundStoresThePreferencesAndPausesAndTheEndQuits) {
  Frames(1);
  PlayerPrefsManager::SetCash(500);  // written in the middle of a frame's work, not yet stored
  PreferenceStore& store = engine.Use<PrefsSubsystem>().store();
  ASSERT_TRUE(store.HasPendingChanges());
  EXPECT_TRUE(life.Handle(AppEvent(SDL_APP_WILLENTERBACKGROUND)));
  EXPECT_FALSE(store.HasPendingChanges()) << "stored at once";
  EXPECT_TRUE(ApplicationLife::Get().inBackground());
  Frames(1);
  EXPECT_TRUE(Paused());
  EXPECT_TRUE(life.Handle(AppEvent(SDL_APP_DIDENTERBACKGROUND)));
  EXPECT_TRUE(life.Handle(AppEvent(SDL_APP_DIDENTERFOREGROUND)));
  EXPECT_TRUE(life.present());
  EXPECT_TRUE(Paused());
  PlayerPrefsManager::SetCash(1);
  EXPECT_FALSE(Application::QuitRequested());
  EXPECT_TRUE(life.Handle(AppEvent(SDL_APP_TERMINATING)));
  EXPECT_FALSE(store.HasPendingChanges());
  EXPECT_TRUE(Application::QuitRequested());
  EXPECT_FALSE(life.Handle(AppEvent(SDL_QUIT))) << "the window's close is the host's";
}

}  // namespace
}  // namespace torvu
