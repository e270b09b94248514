// A gamepad through SDL's game-controller layer, with no hardware: SDL's
// virtual controller plays the menus and a mission of the real game.
#include "app/desktop_gamepad.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "game/mission/pause_menu_manager.h"
#include "packages/character/melee_attack.h"
#include "tests/desktop/game_in_process.h"

namespace torvu {
namespace {

// A game controller SDL makes up: buttons and axes in SDL's own order, moved by the test.
class VirtualPad {
 public:
  explicit VirtualPad(DesktopGamepad& gamepad) : gamepad_(gamepad) {
    index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                       SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index_ < 0) return;
    joystick_ = SDL_JoystickOpen(index_);
    // A trigger's rest is the bottom of the range.
    Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
    Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
  }
  ~VirtualPad() {
    if (joystick_) SDL_JoystickClose(joystick_);
    if (index_ >= 0) Unplug();
  }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  bool plugged() const { return joystick_ != nullptr; }
  void Button(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
    Pump();
  }
  void Axis(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_JoystickSetVirtualAxis(joystick_, axis, value);
    Pump();
  }
  void Unplug() {
    if (joystick_) SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    SDL_JoystickDetachVirtual(index_);
    index_ = -1;
    Pump();
  }
  // SDL's events, as the host's loop hands them over.
  void Pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) gamepad_.Handle(event);
  }

 private:
  DesktopGamepad& gamepad_;
  int index_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

class DesktopGamepadTest : public testing::GameInProcess {
 protected:
  void SetUp() override {
    GameInProcess::SetUp();
    ASSERT_TRUE(gamepad.Start());
    pad = std::make_unique<VirtualPad>(gamepad);
    ASSERT_TRUE(pad->plugged()) << SDL_GetError();
    pad->Pump();
    ASSERT_EQ(gamepad.openCount(), 1) << "the virtual controller is a game controller SDL can map";
  }
  void TearDown() override {
    pad.reset();
    GameInProcess::TearDown();
  }
  // A press and a release, a frame each.
  void Press(SDL_GameControllerButton button) {
    pad->Button(button, true);
    Frames(1);
    pad->Button(button, false);
    Frames(1);
  }
  // Steers with the d-pad towards the control at `path`, as a player looking at the screen would.
  void SteerTo(const std::string& path) {
    GameObject* target = engine.world().FindByPath(path);
    ASSERT_NE(target, nullptr) << path;
    const Vector2 goal = UiLayout::RectOf(target).center();
    for (int step = 0; step < 30 && Selected() != path; ++step) {
      const Selectable* selected = navigation->selected();
      if (!selected) {
        Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        continue;
      }
      const Vector2 from = UiLayout::RectOf(selected->gameObject()).center();
      const float dx = goal.x - from.x, dy = goal.y - from.y;
      if (std::fabs(dy) >= std::fabs(dx)) Press(dy > 0 ? SDL_CONTROLLER_BUTTON_DPAD_DOWN : SDL_CONTROLLER_BUTTON_DPAD_UP);
      else Press(dx > 0 ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT : SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    }
    ASSERT_EQ(Selected(), path);
  }

  DesktopGamepad gamepad;
  std::unique_ptr<VirtualPad> pad;
};

TEST_F(DesktopGamepadTest, ButtonsSticksAndTriggersReachTheInputAndAPadPulledOutLetsGo) {
  pad->Axis(SDL_CONTROLLER_AXIS_LEFTX, 3000);  // a worn stick's drift, within the dead zone
  Frames(1);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0);
  pad->Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
  pad->Button(SDL_CONTROLLER_BUTTON_A, true);
  pad->Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed all the way forward
  pad->Axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767);
  pad->Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 20000);  // most of the way
  Frames(1);
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  EXPECT_TRUE(Input::GetButtonDown("Submit"));
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 1);
  EXPECT_GT(Input::GetAxis("Mouse X"), 0) << "the right stick looks round";
  EXPECT_TRUE(Input::GetButton("Fire1")) << "the right trigger strikes";
  pad->Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -12000);  // eased off, still past the release mark
  Frames(1);
  EXPECT_TRUE(Input::GetButton("Fire1"));
  pad->Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
  Frames(1);
  EXPECT_FALSE(Input::GetButton("Fire1"));
  pad->Unplug();
  Frames(1);
  EXPECT_EQ(gamepad.openCount(), 0);
  EXPECT_FALSE(Input::GetButton("Jump"));
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 0);
}

// The d-pad takes the selection to the settings button, A opens the
// settings, B closes them as the back button would.
TEST_F(DesktopGamepadTest, TheMenusAreSteeredWithTheDPadAndPressedWithA) {
  OpenMainMenu();
  const std::string settings = "Canvas/Screens/MainMenuScreen/SettingsButton";
  SteerTo(settings);
  Press(SDL_CONTROLLER_BUTTON_A);
  EXPECT_TRUE(Shown("Canvas/SettingsPopup"));
  EXPECT_NE(Selected(), settings) << "the selection moved into the popup";
  EXPECT_NE(Selected().find("Canvas/SettingsPopup/"), std::string::npos) << Selected();
  Press(SDL_CONTROLLER_BUTTON_B);
  EXPECT_FALSE(Shown("Canvas/SettingsPopup"));
  Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(Selected().find("Canvas/SettingsPopup/"), std::string::npos) << "back on the main menu: " << Selected();
}

// A starts the mission from the objective screen; the left stick walks, X
// strikes, start pauses, and A on the pause menu's first button resumes.
TEST_F(DesktopGamepadTest, AMissionIsPlayedAndPausedWithThePad) {
  OpenMission();
  SteerTo("Hud/ObjectiveMenu/CampaignObjective/Window/PlayButton");
  Press(SDL_CONTROLLER_BUTTON_A);
  Seconds(0.6);
  ASSERT_TRUE(Constants::isGameStarted);
  EXPECT_TRUE(Input::cursorLocked());
  EXPECT_EQ(Selected(), "nothing") << "no selection while the mission is played";
  GameObject* player = Player();
  ASSERT_NE(player, nullptr);
  const Vector3 start = player->transform().position();
  pad->Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
  Seconds(1);
  pad->Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
  EXPECT_GT(Vector3::Distance(player->transform().position(), start), 1.5f) << "a second of walking";
  Press(SDL_CONTROLLER_BUTTON_X);
  MeleeAttack* melee = player->GetComponentInChildren<MeleeAttack>();
  ASSERT_NE(melee, nullptr);
  EXPECT_TRUE(melee->isRecovering()) << "X struck";
  Seconds(1.5);
  Press(SDL_CONTROLLER_BUTTON_START);
  EXPECT_TRUE(Shown("Hud/PauseMenu"));
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_EQ(Selected(), "Hud/PauseMenu/Window/ResumeButton") << "the pad was used: the first button is selected";
  Press(SDL_CONTROLLER_BUTTON_A);
  EXPECT_FALSE(Shown("Hud/PauseMenu"));
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_TRUE(Input::cursorLocked());
}

}  // namespace
}  // namespace torvu
