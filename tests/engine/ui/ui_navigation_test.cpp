#include "engine/ui/ui_navigation.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace torvu {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr Vector2 kUp{0, -1}, kDown{0, 1}, kLeft{-1, 0}, kRight{1, 0};

// Four buttons in a square, a slider below them, and two buttons to the right
// the selection passes over: one not interactable, one not navigable.
class UiNavigationTest : public testing::UiFixture {
 protected:
  void SetUp() override {
    for (const auto& [name, rect] : std::map<std::string, Rect>{{"A", {100, 100, 300, 150}},
                                                                {"B", {600, 100, 300, 150}},
                                                                {"C", {100, 400, 300, 150}},
                                                                {"D", {600, 400, 300, 150}},
                                                                {"Off", {1100, 100, 300, 150}},
                                                                {"Touch", {1100, 400, 300, 150}}})
      AddButton(name, rect);
    buttons["Off"]->interactable = false;
    buttons["Touch"]->navigable = false;
    GameObject* bar = Add(canvas, "S", {100, 700, 800, 100});
    bar->AddComponent<Image>();
    slider = bar->AddComponent<Slider>();
    slider->maxValue = 10;
    navigation = &engine.Use<UiNavigation>();
    engine.Step(kFrame);
  }
  void AddButton(const std::string& name, Rect rect) {
    GameObject* object = Add(canvas, name, rect);
    object->AddComponent<Image>();
    Button* button = object->AddComponent<Button>();
    button->onClick.AddListener([this, name] { ++clicks[name]; });
    buttons[name] = button;
  }
  std::string Selected() const {
    const Selectable* selected = navigation->selected();
    return selected ? selected->gameObject()->name : "nothing";
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Step(kFrame);
  }

  std::map<std::string, Button*> buttons;
  std::map<std::string, int> clicks;
  Slider* slider = nullptr;
  UiNavigation* navigation = nullptr;
};

TEST_F(UiNavigationTest, TheFirstPushSelectsTheTopLeftControlAndEachPushTheNearestOneThatWay) {
  struct Step {
    Vector2 push;
    const char* selected;
  };
  const Step steps[] = {
      {kDown, "A"},  // nothing was selected
      {kRight, "B"}, {kDown, "D"}, {kLeft, "C"}, {kUp, "A"},
      {kUp, "A"},    // nothing above
      {kRight, "B"}, {kRight, "B"},  // only controls the selection passes over
      {kDown, "D"},  {kDown, "S"},
  };
  for (const Step& step : steps) {
    navigation->Move(step.push);
    EXPECT_EQ(Selected(), step.selected) << "after a push to " << step.push.x << "," << step.push.y;
  }
  EXPECT_TRUE(slider->isSelected());
  EXPECT_FALSE(buttons["D"]->isSelected()) << "one control is selected at a time";
}

TEST_F(UiNavigationTest, AHeldPushStepsOnceThenRepeats) {
  Input::SetKey(KeyCode::PadRight, true);
  Frames(1);
  EXPECT_EQ(Selected(), "A");
  Frames(static_cast<int>(UiNavigation::kRepeatDelaySeconds / kFrame) - 2);
  EXPECT_EQ(Selected(), "A") << "not yet repeating";
  Frames(3);
  EXPECT_EQ(Selected(), "B");
  Input::SetKey(KeyCode::PadRight, false);
  Input::SetKey(KeyCode::DownArrow, true);  // the arrows and the move stick steer too
  Frames(1);
  EXPECT_EQ(Selected(), "D");
  Frames(static_cast<int>((UiNavigation::kRepeatDelaySeconds + UiNavigation::kRepeatIntervalSeconds) / kFrame) + 1);
  EXPECT_EQ(Selected(), "S") << "a first step, a repeat after the delay";
  Input::SetKey(KeyCode::DownArrow, false);
  Frames(1);
  navigation->Select(buttons["A"]);
  Input::SetStick(Input::kMoveStick, {0, -1});  // pulled back
  Frames(1);
  EXPECT_EQ(Selected(), "C");
}

// W and an on-screen stick walk the player, also while a popup waits for a press.
TEST_F(UiNavigationTest, TheWalkingKeysAndAnOnScreenStickDoNotSteer) {
  Input::SetKey(KeyCode::W, true);
  Input::SetAxis("Horizontal", 1);
  Frames(30);
  EXPECT_EQ(Selected(), "nothing");
}

TEST_F(UiNavigationTest, SubmitPressesTheSelectedControlAndWithNothingSelectedSelectsTheFirst) {
  Input::TapKey(KeyCode::Return);
  Frames(2);
  EXPECT_EQ(Selected(), "A");
  EXPECT_EQ(clicks["A"], 0) << "the first press only shows where the selection is";
  Input::SetKey(KeyCode::PadA, true);
  Frames(1);
  EXPECT_EQ(clicks["A"], 1);
  Input::SetKey(KeyCode::PadA, false);
  Frames(1);
  EXPECT_EQ(clicks["A"], 1) << "once for each press";
}

TEST_F(UiNavigationTest, ASelectedSliderTakesSidewaysPushesAndNoPress) {
  navigation->Select(slider);
  navigation->Move(kRight);
  navigation->Move(kRight);
  EXPECT_EQ(Selected(), "S");
  EXPECT_FLOAT_EQ(slider->value(), 2) << "a tenth of its range a push";
  navigation->Move(kLeft);
  EXPECT_FLOAT_EQ(slider->value(), 1);
  EXPECT_FALSE(navigation->Submit());
  EXPECT_FLOAT_EQ(slider->value(), 1) << "a press at its middle would have moved it";
  navigation->Move(kUp);
  EXPECT_EQ(Selected(), "C");
}

TEST_F(UiNavigationTest, AControlUnderAPopupIsPassedOverAndOneThatGoesHandsTheSelectionOn) {
  GameObject* popup = Add(canvas, "Popup", {550, 50, 400, 250});
  popup->AddComponent<Image>();  // covers B
  Frames(1);
  navigation->Select(buttons["A"]);
  navigation->Move(kRight);
  EXPECT_EQ(Selected(), "D");
  popup->SetActive(false);
  navigation->Select(buttons["B"]);
  buttons["B"]->gameObject()->SetActive(false);
  Frames(1);
  EXPECT_EQ(Selected(), "A") << "the player steers, so the first control takes the selection";
  navigation->Deselect();
  Frames(1);
  EXPECT_EQ(Selected(), "nothing") << "a pointer took over";
}

TEST_F(UiNavigationTest, TheSelectedControlShowsItsSelectedColourUnderThePressedOne) {
  Button* a = buttons["A"];
  EXPECT_EQ(a->state(), Selectable::State::Normal);
  navigation->Select(a);
  EXPECT_EQ(a->state(), Selectable::State::Selected);
  EXPECT_EQ(a->stateColor(), a->selectedColor);
  events().PointerDown(250, 175);
  EXPECT_EQ(a->state(), Selectable::State::Pressed);
  events().PointerUp(250, 175);
  a->interactable = false;
  EXPECT_EQ(a->state(), Selectable::State::Disabled);
}

TEST_F(UiNavigationTest, TheSelectionRestsWhileTheCursorIsLocked) {
  navigation->Select(buttons["A"]);
  Input::SetCursorLocked(true);
  Frames(1);
  EXPECT_EQ(Selected(), "nothing");
  EXPECT_FALSE(buttons["A"]->isSelected());
  Input::TapKey(KeyCode::DownArrow);
  Input::TapKey(KeyCode::Return);
  Frames(2);
  EXPECT_EQ(Selected(), "nothing") << "the keys walk and the mouse looks round";
  EXPECT_EQ(clicks["A"], 0);
  Input::SetCursorLocked(false);
  Input::TapKey(KeyCode::DownArrow);
  Frames(2);
  EXPECT_EQ(Selected(), "A");
}

// Return ends the edit before the frame sees it: that press was the text's,
// not a press of the text input selected.
TEST_F(UiNavigationTest, TheKeysTypeIntoAFocusedTextInputWithoutSteering) {
  GameObject* box = Add(canvas, "Name", {100, 900, 600, 100});
  box->AddComponent<Image>();
  auto* field = box->AddComponent<InputField>();
  field->textComponent = Add(box, "Label", {0, 0, 600, 100})->AddComponent<Text>();
  Frames(1);
  navigation->Select(field);
  Input::TapKey(KeyCode::Return);
  Frames(2);
  ASSERT_TRUE(field->isFocused());
  Input::TapKey(KeyCode::UpArrow);
  Frames(2);
  EXPECT_EQ(Selected(), "Name") << "the arrows are the text's, not the selection's";
  events().Submit();
  Input::TapKey(KeyCode::Return);
  Frames(2);
  EXPECT_FALSE(field->isFocused());
}

}  // namespace
}  // namespace torvu
