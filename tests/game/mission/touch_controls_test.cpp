// The on-screen stick and buttons, pressed through the user interface as a
// finger would.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_events.h"
#include "game/mission/touch_button.h"
#include "game/mission/touch_joystick.h"

namespace torvu {
namespace {

constexpr double kFrame = 1.0 / 60;

// Members are built in order of declaration, so the engine exists before MakeCanvas creates the
// first object.
struct TouchFixture {
  Engine engine;
  GameObject* canvas = MakeCanvas();

  static GameObject* MakeCanvas() {
    GameObject* object = GameObject::Create("Canvas");
    object->AddComponent<Canvas>();
    return object;
  }
  // A control at x, y (top-left) of size w by h, with a picture to press and a label on it.
  template <class Control>
  Control* Add(const char* name, float x, float y, float w, float h) {
    GameObject* object = GameObject::Create(name);
    object->transform().SetParent(&canvas->transform(), false);
    auto* rect = object->AddComponent<RectTransform>();
    // With both anchors and the pivot at the corner, anchoredPosition is the control's own corner.
    // Jump at 100, 100 with size 200 covers 100 to 300 both ways, so a press at 150, 150 lands
    // inside it.
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
    rect->anchoredPosition = {x, y};
    rect->sizeDelta = {w, h};
    object->AddComponent<Image>();
    GameObject* label = GameObject::Create("Label");
    label->transform().SetParent(&object->transform(), false);
    label->AddComponent<Text>()->text = name;
    return object->AddComponent<Control>();
  }
  UiEvents& events() { return engine.Use<UiEvents>(); }
  void Frame() { engine.Step(kFrame); }
};

TEST(TouchButtons, AFingerOnTheButtonHoldsItsNamedButtonUntilLifted) {
  TouchFixture t;
  auto* jump = t.Add<TouchButton>("Jump", 100, 100, 200, 200);
  jump->button = "Jump";
  t.Frame();
  ASSERT_EQ(t.events().PointerDown(150, 150), jump->gameObject()) << "the label passes the press to its button";
  t.Frame();
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  t.Frame();
  EXPECT_TRUE(Input::GetButton("Jump"));
  t.events().PointerUp(150, 150);
  t.Frame();
  EXPECT_TRUE(Input::GetButtonUp("Jump"));
}

TEST(TouchButtons, AQuickTapStillReachesTheGameAndAHiddenButtonLetsGo) {
  TouchFixture t;
  // No name is assigned here, so the Fire1 checks rely on the name a TouchButton starts with.
  auto* strike = t.Add<TouchButton>("Strike", 0, 0, 100, 100);
  t.Frame();
  // Press and release come with no frame between them. The tap must still read as down in the next
  // frame and be gone in the one after.
  ASSERT_TRUE(t.events().Click(strike->gameObject()));
  t.Frame();
  EXPECT_TRUE(Input::GetButtonDown("Fire1"));
  t.Frame();
  EXPECT_FALSE(Input::GetButton("Fire1"));

  t.events().PointerDown(50, 50);
  t.Frame();
  ASSERT_TRUE(Input::GetButton("Fire1"));
  // No PointerUp is sent, so the release has to come from the deactivation itself.
  strike->gameObject()->SetActive(false);
  t.Frame();
  EXPECT_FALSE(Input::GetButton("Fire1")) << "hidden under the finger, it lets go";
}

TEST(TouchStick, DraggingMovesTheAxesUpToFullAtTheRadiusAndLiftingStops) {
  TouchFixture t;
  auto* stick = t.Add<TouchJoystick>("Stick", 0, 600, 400, 400);
  stick->radius = 100;
  t.Frame();
  // The stick spans 0 to 400 by 600 to 1000, so this press is at its centre. Moving 50 to the
  // right of it, against a radius of 100, gives 0.5. No frame runs before the checks, so the axes
  // must follow the pointer events directly.
  t.events().PointerDown(200, 800);
  t.events().PointerMove(250, 800);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-4);
  EXPECT_NEAR(Input::GetAxis("Vertical"), 0, 1e-4);
  t.events().PointerMove(200, 650);  // up the screen is forward, and past the rim it stays full
  EXPECT_NEAR(Input::GetAxis("Vertical"), 1, 1e-4);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0, 1e-4);
  // The offset is 200 right and 200 down, about 283 long. Past the radius only the direction
  // counts, so each axis gets 0.707 and down is negative.
  t.events().PointerMove(400, 1000);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), std::sqrt(0.5f), 1e-4);
  EXPECT_NEAR(Input::GetAxis("Vertical"), -std::sqrt(0.5f), 1e-4);
  t.events().PointerUp(400, 1000);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0);

  t.events().PointerDown(200, 800);
  t.events().PointerMove(200, 900);
  ASSERT_LT(Input::GetAxis("Vertical"), -0.9f);
  // The finger is still down and no frame follows, so hiding the stick must clear the axis at
  // once.
  stick->gameObject()->SetActive(false);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0) << "a hidden stick lets the player stop";
}

}  // namespace
}  // namespace torvu
