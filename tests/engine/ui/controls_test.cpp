// The controls' own rules: slider ranges, toggle states and groups, typing,
// drop-down lists and scroll views.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_layout.h"
#include "tests/engine/ui/ui_fixture.h"

namespace torvu::testing {
namespace {

// Adds a recorder that bindings can call. It lists the calls as text in the order they arrive,
// such as "Number(4.000000)", so one comparison checks the count, order and arguments together.
class ControlsTest : public UiFixture {
 protected:
  ControlsTest() : recorder(GameObject::Create("Recorder")->AddComponent<UiRecorder>()) {}
  UiRecorder* recorder;
};

struct SliderCase {
  float minValue, maxValue;
  bool wholeNumbers;
  float set;
  float expected;
};

// Out-of-range values are clamped, and whole numbers must still lie inside a fractional range: in
// 1.5..4.5, 1.6 gives 2 and 4.5 gives 4. A range of 5..5 leaves 5 as the one possible value.
TEST_F(ControlsTest, SliderKeepsItsValueInRangeAndWholeWhenAsked) {
  const SliderCase cases[] = {
      {0, 1, false, 0.25f, 0.25f},   {0, 1, false, -3, 0},        {0, 1, false, 7, 1},
      {0, 10, true, 3.4f, 3},        {0, 10, true, 3.6f, 4},      {0, 10, true, 2.5f, 2},  // halves to even
      {0, 10, true, 3.5f, 4},        {0, 10, true, 12.7f, 10},    {100, 500, true, 312.5f, 312},
      {5, 5, false, 9, 5},           {1.5f, 4.5f, true, 1.6f, 2}, {1.5f, 4.5f, true, 4.5f, 4},
  };
  auto* slider = AddWith<Slider>(canvas, "Slider", {0, 0, 100, 20});
  // One slider serves all cases, so the range is set before the value; otherwise the value would
  // be judged by the previous case's range.
  for (const SliderCase& c : cases) {
    slider->minValue = c.minValue;
    slider->maxValue = c.maxValue;
    slider->wholeNumbers = c.wholeNumbers;
    slider->SetValue(c.set);
    EXPECT_EQ(slider->value(), c.expected) << c.minValue << ".." << c.maxValue << (c.wholeNumbers ? " whole" : "")
                                           << " set to " << c.set;
  }
}

TEST_F(ControlsTest, SliderSendsOnlyChangesAndFollowsANewRange) {
  auto* slider = AddWith<Slider>(canvas, "Slider", {0, 0, 100, 20});
  slider->maxValue = 10;
  slider->onValueChanged.calls.push_back(CallTo(recorder, "Number", {}, true));
  // Of these four calls just the first is recorded: the second changes nothing, NaN is refused,
  // and the last sets 6 silently.
  slider->SetValue(4);
  slider->SetValue(4);
  slider->SetValue(std::numeric_limits<float>::quiet_NaN());
  slider->SetValueWithoutNotify(6);
  EXPECT_EQ(recorder->calls, std::vector<std::string>{"Number(4.000000)"});
  EXPECT_EQ(slider->value(), 6);

  // The range changes with no SetValue after it, yet the value must read 8 instead of 6. That is
  // the new minimum, so the normalized value is 0.
  slider->minValue = 8;  // a panel narrowing the range
  EXPECT_EQ(slider->value(), 8);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0);
}

TEST_F(ControlsTest, DraggingASliderSetsTheValueAlongItsRect) {
  auto* slider = AddWith<Slider>(canvas, "Slider", {100, 0, 400, 20});
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  GameObject* fill = Add(slider->gameObject(), "Fill", {0, 0, 0, 0});
  slider->fillRect = fill->GetComponent<RectTransform>();
  slider->fillRect->anchorMin = {0, 0};
  slider->fillRect->anchorMax = {0, 1};

  // The slider spans x 100 to 500, so x 200 is 100/400 of the way, or 2.5 on a scale of 10.
  events().PointerDown(200, 10);  // a quarter along
  EXPECT_EQ(slider->value(), 2);  // 2.5 rounds to even
  events().PointerMove(390, 10);
  EXPECT_EQ(slider->value(), 7);
  // The fill follows the rounded value, not the pointer: 7 of 10 across 400 is 280, while the
  // pointer's 290/400 would give 290.
  EXPECT_FLOAT_EQ(UiLayout::RectOf(fill).width, 280);
  // The pointer has left the slider, but the drag began on it and still moves the value, clamped
  // to 10.
  events().PointerMove(2000, 10);  // past the end
  events().PointerUp(2000, 10);
  EXPECT_EQ(slider->value(), 10);

  slider->direction = Slider::Direction::BottomToTop;
  // The rect is now 20 wide and 400 high, so x 110 is still inside it. Y grows downwards, so y 300
  // is (400 - 300) / 400 = 0.25 from the bottom: 2.5, rounded to 2.
  slider->gameObject()->GetComponent<RectTransform>()->sizeDelta = {20, 400};
  events().PointerDown(110, 300);  // a quarter up from the bottom
  events().PointerUp(110, 300);
  EXPECT_EQ(slider->value(), 2);

  // A press at the top edge would choose 10 if the slider still took input.
  slider->interactable = false;
  events().PointerDown(110, 0);
  events().PointerUp(110, 0);
  EXPECT_EQ(slider->value(), 2);
}

TEST_F(ControlsTest, ToggleSendsItsNewStateToDynamicBindings) {
  auto* toggle = AddWith<Toggle>(canvas, "Sound", {0, 0, 50, 50});
  // The fourth argument makes the binding pass on the new state. In the next binding true is the
  // third argument, a value fixed in advance.
  toggle->onValueChanged.calls.push_back(CallTo(recorder, "Flag", {}, true));
  toggle->onValueChanged.calls.push_back(CallTo(recorder, "Flag", true));  // a fixed argument stays fixed
  toggle->onValueChanged.calls.push_back(CallTo(recorder, "Hit"));

  // The toggle starts on, so the first tap turns it off. Each tap runs the three bindings in the
  // order they were added.
  Tap({10, 10});
  EXPECT_FALSE(toggle->isOn());
  Tap({10, 10});
  EXPECT_TRUE(toggle->isOn());
  toggle->SetIsOn(true);  // no change, nothing sent
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Flag(false)", "Flag(true)", "Hit()", "Flag(true)",
                                                       "Flag(true)", "Hit()"}));
}

TEST_F(ControlsTest, TogglesOfAGroupTurnEachOtherOff) {
  auto* group = canvas->AddComponent<ToggleGroup>();
  std::vector<Toggle*> tabs;
  for (int i = 0; i < 3; ++i) {
    auto* tab = AddWith<Toggle>(canvas, "Tab" + std::to_string(i), {100.0f * i, 0, 100, 50});
    // Only the first tab starts on, and its state is set before the group and the binding are
    // attached, so the setup records nothing.
    tab->SetIsOnWithoutNotify(i == 0);
    tab->group = group;
    tab->onValueChanged.calls.push_back(CallTo(recorder, "Words", "Tab" + std::to_string(i)));
    tabs.push_back(tab);
  }

  // The tabs are 100 wide and side by side, so x 250 hits Tab2. Tab0 reports being turned off
  // before Tab2 reports being turned on; Tab1 was already off and sends nothing.
  Tap({250, 10});
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Words(Tab0)", "Words(Tab2)"}));
  EXPECT_EQ(group->ActiveToggle(), tabs[2]);
  Tap({250, 10});  // the one that is on stays on
  EXPECT_TRUE(tabs[2]->isOn());

  group->allowSwitchOff = true;
  Tap({250, 10});
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ControlsTest, TypingRespectsFocusTheCharacterLimitAndWholeCharacters) {
  auto* input = AddWith<InputField>(canvas, "Name", {0, 0, 300, 60});
  auto* shown = AddWith<Text>(input->gameObject(), "Text", {0, 0, 300, 60});
  auto* placeholder = AddWith<Text>(input->gameObject(), "Placeholder", {0, 0, 300, 60});
  input->textComponent = shown;
  input->placeholder = placeholder;
  input->characterLimit = 4;
  input->onValueChanged.calls.push_back(CallTo(recorder, "Words", {}, true));

  input->InsertText("ignored");  // not focused
  EXPECT_EQ(input->text(), "");
  input->Focus();
  // The line break is dropped and the four letters left just fit the limit. They take eight bytes
  // in UTF-8, so the limit counts characters, not bytes.
  input->InsertText("Жё\nна");
  EXPECT_EQ(input->text(), "Жёна");
  input->InsertText("x");  // at the limit: no change
  input->Backspace();
  EXPECT_EQ(input->text(), "Жён");
  EXPECT_EQ(shown->text, "Жён");
  EXPECT_FALSE(placeholder->enabled());
  // Three characters are left, so the last two of the five presses find an empty text and send
  // nothing.
  for (int i = 0; i < 5; ++i) input->Backspace();
  EXPECT_TRUE(placeholder->enabled());
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Words(Жёна)", "Words(Жён)", "Words(Жё)", "Words(Ж)",
                                                       "Words()"}));

  input->interactable = false;
  input->InsertText("a");
  EXPECT_EQ(input->text(), "");
}

TEST_F(ControlsTest, DropdownListOpensOverEverythingAndChoosingSetsTheValue) {
  auto* dropdown = AddWith<Dropdown>(canvas, "Languages", {100, 100, 300, 50});
  dropdown->options = {"English", "Deutsch", "Русский"};
  dropdown->captionText = AddWith<Text>(dropdown->gameObject(), "Caption", {0, 0, 300, 50});
  dropdown->RefreshShownValue();
  dropdown->onValueChanged.calls.push_back(CallTo(recorder, "Index", {}, true));
  GameObject* cover = MakeCanvas("Hud", 100);  // another canvas drawn over the menu
  GameObject* below = Add(cover, "Joystick", {100, 150, 300, 150});
  below->AddComponent<Button>();

  Tap({150, 120});
  ASSERT_TRUE(dropdown->isExpanded());
  // The list starts at the dropdown's lower edge, y 150, with items 50 high, so Item 1 covers y
  // 200 to 250. The Hud button covers the same spot and must not get the tap.
  GameObject* second = dropdown->list()->transform().Find("Items/Item 1")->gameObject();
  EXPECT_EQ(UiLayout::RectOf(second), (Rect{100, 200, 300, 50}));
  EXPECT_EQ(events().PointerTarget(events().HitTest(150, 220)), second);
  Tap({150, 220});
  EXPECT_EQ(dropdown->value(), 1);
  EXPECT_EQ(dropdown->captionText->text, "Deutsch");
  EXPECT_FALSE(dropdown->isExpanded());
  EXPECT_EQ(recorder->calls, std::vector<std::string>{"Index(1)"});

  Tap({150, 120});
  Tap({1500, 900});  // outside the list: closes it, nothing chosen
  EXPECT_FALSE(dropdown->isExpanded());
  EXPECT_EQ(dropdown->value(), 1);
  // The check comes after a step, so that the closed list has had its chance to leave the world.
  engine.Step(1.0 / 60);
  for (const GameObject* object : engine.world().objects()) EXPECT_NE(object->name, "Languages List");
}

TEST_F(ControlsTest, AnOpenDropdownListGoesWithItsDropdown) {
  auto* dropdown = AddWith<Dropdown>(canvas, "Languages", {100, 100, 300, 50});
  dropdown->options = {"English"};
  auto listsLeft = [this] {
    int count = 0;
    for (const GameObject* object : engine.world().objects()) count += object->name == "Languages List";
    return count;
  };

  dropdown->Show();
  dropdown->gameObject()->SetActive(false);  // its panel closed
  EXPECT_FALSE(dropdown->isExpanded());
  dropdown->gameObject()->SetActive(true);
  dropdown->Show();
  // Destroyed while its list is open. The count below also covers the list that was closed by
  // deactivating the dropdown.
  Destroy(dropdown->gameObject());
  engine.Step(1.0 / 60);
  EXPECT_EQ(listsLeft(), 0);
  EXPECT_EQ(events().HitTest(1000, 1000), nullptr) << "no list blocker is left over the screen";

  auto* again = AddWith<Dropdown>(canvas, "Languages", {100, 100, 300, 50});
  again->options = {"English"};
  // Nothing is checked after this; the test passes if the fixture can shut down with the list
  // still open.
  again->Show();  // the engine goes down with the list open
}

TEST_F(ControlsTest, ScrollViewMovesItsContentWithinViewUnlessFrozen) {
  GameObject* view = Add(canvas, "Scroll", {0, 0, 400, 300});
  view->AddComponent<Image>();
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->horizontal = false;
  scroll->content = Add(view, "Content", {0, 0, 400, 900})->GetComponent<RectTransform>();
  // Content and view are equally wide, so x is 0, and y 1 means the top is showing.
  EXPECT_EQ(scroll->normalizedPosition(), (Vector2{0, 1}));

  events().PointerDown(200, 250);
  events().PointerMove(150, 50);  // up by 200, sideways ignored
  EXPECT_EQ(UiLayout::RectOf(scroll->content->gameObject()), (Rect{0, -200, 400, 900}));
  // The content is 900 high in a view of 300, so it can move up by 600 at most, where the
  // normalized y is 0. Halfway is -300.
  events().PointerMove(150, -2000);  // far past the end
  events().PointerUp(150, -2000);
  EXPECT_EQ(UiLayout::RectOf(scroll->content->gameObject()).y, -600);
  EXPECT_EQ(scroll->normalizedPosition(), (Vector2{0, 0}));

  scroll->SetNormalizedPosition({0, 0.5f});
  EXPECT_EQ(UiLayout::RectOf(scroll->content->gameObject()).y, -300);

  // Dragging down by 200 would move the content to -100 if the view still scrolled.
  scroll->SetEnabled(false);
  events().PointerDown(200, 250);
  events().PointerMove(200, 450);
  events().PointerUp(200, 450);
  EXPECT_EQ(UiLayout::RectOf(scroll->content->gameObject()).y, -300);
}

}  // namespace
}  // namespace torvu::testing
