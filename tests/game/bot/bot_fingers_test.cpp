// The bot's fingers and eyes on the interface: every touch goes through the
// pointer routing at the control's place, a covered or hidden control is
// neither seen nor pressed, and a drag on open ground turns the view.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_events.h"
#include "game/bot/bot_fingers.h"
#include "game/bot/on_screen_controls.h"
#include "game/mission/player_ui_manager.h"
#include "game/mission/touch_button.h"
#include "game/mission/touch_joystick.h"

namespace torvu {
namespace {

constexpr double kFrame = 1.0 / 60;

struct ScreenFixture {
  Engine engine;
  GameObject* canvas = MakeCanvas();

  static GameObject* MakeCanvas() {
    GameObject* object = GameObject::Create("Canvas");
    object->AddComponent<Canvas>();
    return object;
  }
  // A picture at x, y (top-left) of size w by h, with a label `text` on it.
  GameObject* Place(const char* name, float x, float y, float w, float h, const char* text = nullptr) {
    GameObject* object = GameObject::Create(name);
    object->transform().SetParent(&canvas->transform(), false);
    auto* rect = object->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
    rect->anchoredPosition = {x, y};
    rect->sizeDelta = {w, h};
    object->AddComponent<Image>();
    GameObject* label = GameObject::Create("Label");
    label->transform().SetParent(&object->transform(), false);
    label->AddComponent<Text>()->text = text ? text : name;
    return object;
  }
  TouchButton* Holding(const char* input, float x, float y) {
    auto* touch = Place(input, x, y, 150, 150)->AddComponent<TouchButton>();
    touch->button = input;
    return touch;
  }
  void Frame() { engine.Step(kFrame); }
};

TEST(BotFingers, TheStickIsHeldFromItsCentreAndPushedAsFarAsAsked) {
  ScreenFixture s;
  auto* stick = s.Place("Stick", 0, 600, 400, 400)->AddComponent<TouchJoystick>();
  stick->radius = 100;
  s.Frame();
  BotFingers fingers(s.engine);
  fingers.PushStick(stick->gameObject(), {0.5f, 0}, 100);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-4);
  EXPECT_NEAR(Input::GetAxis("Vertical"), 0, 1e-4);
  fingers.PushStick(stick->gameObject(), {0, 2}, 100);
  EXPECT_NEAR(Input::GetAxis("Vertical"), 1, 1e-4) << "forward, and no further than a full push";
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0, 1e-4);
  fingers.LetGoOfStick();
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0);
  EXPECT_FALSE(fingers.holdsStick());
}

TEST(BotFingers, ATapReachesTheButtonOnceAndACoveredButtonIsNotPressed) {
  ScreenFixture s;
  TouchButton* jump = s.Holding("Jump", 100, 100);
  s.Frame();
  BotFingers fingers(s.engine);
  ASSERT_TRUE(fingers.Tap(jump->gameObject()));
  s.Frame();
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  s.Frame();
  EXPECT_FALSE(Input::GetButton("Jump"));

  s.Place("Popup", 0, 0, 600, 600);  // drawn over the button
  s.Frame();
  EXPECT_FALSE(fingers.Tap(jump->gameObject()));
  s.Frame();
  EXPECT_FALSE(Input::GetButtonDown("Jump"));
}

TEST(BotFingers, ADragOnOpenGroundTurnsTheViewAndPressesNoControl) {
  ScreenFixture s;
  // A button over the first place the view finger would go down.
  TouchButton* strike = s.Holding("Fire1", 880, 220);
  s.Frame();
  BotFingers fingers(s.engine);
  fingers.Look({40, -20});
  s.Frame();
  EXPECT_GT(Input::GetAxis("Mouse X"), 0) << "a drag to the right turns the view right";
  EXPECT_GT(Input::GetAxis("Mouse Y"), 0) << "and one up the screen tips it up";
  EXPECT_FALSE(strike->isHeld());
  EXPECT_FALSE(Input::GetButton("Fire1"));
  // A long turn is swiped in several strokes, each of them a turn of the view.
  for (int i = 0; i < 12; ++i) {
    fingers.Look({60, 0});
    s.Frame();
    EXPECT_GT(Input::GetAxis("Mouse X"), 0) << "stroke " << i;
  }
  fingers.StopLooking();
  s.Frame();
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0);
}

TEST(OnScreenControls, EachShownControlIsReadByWhatItDoesAndHiddenOrCoveredOnesAreNot) {
  ScreenFixture s;
  auto* stick = s.Place("Stick", 0, 600, 400, 400)->AddComponent<TouchJoystick>();
  stick->radius = 120;
  TouchButton* attack = s.Holding("Fire1", 1600, 800);
  TouchButton* jump = s.Holding("Jump", 1400, 800);
  s.Holding("LockOn", 1200, 800);
  jump->gameObject()->SetActive(false);
  s.Place("Cover", 1150, 750, 200, 250);  // over the lock-on button

  GameObject* controls = GameObject::Create("Controls");
  auto* player = controls->AddComponent<PlayerUIManager>();
  auto weaponButton = [&](const char* name, const char* operation) {
    auto* button = s.Place(name, 600, 900, 140, 80)->AddComponent<Button>();
    button->onClick.calls.push_back({Ref<Component>(player), operation, {}});
    return button;
  };
  weaponButton("Sword", "EquipWeapon_Sword")->SetInteractable(false);
  GameObject* kit = s.Place("Kit", 60, 400, 150, 150, "+");
  kit->AddComponent<Button>()->onClick.calls.push_back({Ref<Component>(player), "OnClick_UseHealthKit", {}});
  s.Frame();

  OnScreenControls seen = ReadOnScreenControls(s.engine);
  EXPECT_EQ(seen.stick, stick->gameObject());
  EXPECT_FLOAT_EQ(seen.stickReach, 120);
  EXPECT_EQ(seen.attack, attack->gameObject());
  EXPECT_EQ(seen.jump, nullptr) << "hidden";
  EXPECT_EQ(seen.lockOn, nullptr) << "covered";
  ASSERT_EQ(seen.weapons.size(), 1u);
  EXPECT_EQ(seen.weapons[0].weapon, "Sword");
  EXPECT_FALSE(seen.weapons[0].interactable) << "locked after a change";
  EXPECT_EQ(seen.healthKit, kit);
  EXPECT_FALSE(seen.kitsLeft) << "the kit button shows the shop's sign, not a count";
  EXPECT_EQ(seen.resultScreen, nullptr);

  GameObject* count = s.Place("Count", 0, 0, 40, 40, "2");
  count->transform().SetParent(&kit->transform(), false);
  s.Frame();
  EXPECT_TRUE(ReadOnScreenControls(s.engine).kitsLeft);
}

}  // namespace
}  // namespace torvu
