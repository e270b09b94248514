/*
 * Plays pointers and keys into the UI's event system and checks which objects hear them. A press
 * finds the topmost object at the point, goes up to the nearest one that wants the pointer and is
 * remembered under the pointer's id; later moves and the release go to that same object. A click
 * comes at the release, if it is still over the control that was pressed. Button clicks end up in
 * the recorder's calls, while PointerLog and PointerProbe note the events themselves. Click
 * reaches a control by object instead of by point, and can tell why it was refused.
 */
#include "engine/ui/ui_events.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace torvu::testing {
namespace {

class UiEventsTest : public UiFixture {
 protected:
  // The base fixture is built first, so the engine is there when the recorder is created. The
  // recorder has no parent, which keeps it off the canvas and out of every hit test.
  UiEventsTest() : recorder(GameObject::Create("Recorder")->AddComponent<UiRecorder>()) {}

  // The image gives the button an area to hit. A click records the button's own name, as in
  // "Words(Play)"; the name is copied into Add because the call needs it afterwards.
  Button* AddButton(GameObject* parent, std::string name, Rect rect) {
    GameObject* object = Add(parent, name, rect);
    object->AddComponent<Image>();
    auto* button = object->AddComponent<Button>();
    button->onClick.calls.push_back(CallTo(recorder, "Words", name));
    return button;
  }

  UiRecorder* recorder;
};

// What a stick under one finger is told, with the finger's id.
struct PointerLog final : Component {
  bool WantsPointer() const override { return true; }
  void OnPointerDown(const PointerEvent& e) override { Note("down", e); }
  void OnDrag(const PointerEvent& e) override { Note("drag", e); }
  void OnPointerUp(const PointerEvent& e) override { Note("up", e); }
  // Positions are cut to whole numbers. The last number is where the press began, so it stays 200
  // while the finger moves on to 250.
  void Note(const char* what, const PointerEvent& e) {
    heard.push_back(std::string(what) + " " + std::to_string(e.pointerId) + " " + std::to_string(int(e.position.x)) +
                    "," + std::to_string(int(e.position.y)) + " from " + std::to_string(int(e.pressPosition.x)));
  }
  std::vector<std::string> heard;
};

TEST_F(UiEventsTest, EachPointerHasAPressOfItsOwn) {
  auto* stick = AddWith<PointerLog>(canvas, "Stick", {0, 600, 400, 400});
  AddButton(canvas, "Jump", {1500, 800, 200, 200});

  EXPECT_EQ(events().PointerDown(200, 800, 0), stick->gameObject());
  events().PointerMove(200, 700, 0);
  // A second finger presses and lets go of the button while the first holds the stick.
  EXPECT_EQ(World::PathOf(events().PointerDown(1600, 900, 1)), "Canvas/Jump");
  // A small slide inside the button must not cost it the click.
  events().PointerMove(1610, 905, 1);
  events().PointerUp(1610, 905, 1);
  events().PointerMove(250, 650, 0);
  EXPECT_EQ(events().pressed(0), stick->gameObject());
  EXPECT_EQ(events().pressed(1), nullptr);
  // A click takes a finger that is not down, and the stick stays held.
  EXPECT_TRUE(events().Click(GameObject::Find("Jump")));
  EXPECT_TRUE(events().IsDown(0));
  events().PointerUp(250, 650, 0);
  EXPECT_FALSE(events().IsDown(0));

  // One entry comes from the second finger's release, the other from Click. The stick's log below
  // holds only lines of pointer 0, so neither of those reached it.
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Words(Jump)", "Words(Jump)"}));
  EXPECT_EQ(stick->heard, (std::vector<std::string>{"down 0 200,800 from 200", "drag 0 200,700 from 200",
                                                    "drag 0 250,650 from 200", "up 0 250,650 from 200"}));
}

TEST_F(UiEventsTest, HitTestFindsTheTopmostRaycastTarget) {
  GameObject* back = Add(canvas, "Back", {0, 0, 400, 400});
  back->AddComponent<Image>();
  Add(back, "Child", {0, 0, 100, 100})->AddComponent<Image>();      // drawn over its parent
  Add(canvas, "Later", {50, 50, 100, 100})->AddComponent<Image>();  // a later sibling, over both
  // Covers the whole area of Back and is drawn later, yet lets every press through.
  Add(canvas, "Glass", {0, 0, 400, 400})->AddComponent<Image>()->raycastTarget = false;
  GameObject* off = Add(canvas, "Off", {0, 0, 400, 400});
  off->AddComponent<Image>();
  off->SetActive(false);
  Add(canvas, "Unlit", {0, 0, 400, 400})->AddComponent<Image>()->SetEnabled(false);
  Add(canvas, "Label", {300, 300, 50, 50})->AddComponent<Text>();
  GameObject* overlay = MakeCanvas("Overlay", 1);  // made after the others, but its sorting puts it on top
  Add(overlay, "Top", {380, 0, 20, 20})->AddComponent<Image>();
  GameObject* under = MakeCanvas("Under", -1);
  Add(under, "Bottom", {500, 500, 10, 10})->AddComponent<Image>();

  // At (60, 60) Back, Child and Later overlap and the last drawn wins. Later spans 50 to 150, so
  // at (150, 150) its edge no longer counts and Back is hit; Back and Top both end at 400, so
  // (400, 10) hits nothing.
  struct Probe {
    Vector2 point;
    const char* expected;  // null: nothing
  } probes[] = {
      {{20, 20}, "Canvas/Back/Child"}, {{60, 60}, "Canvas/Later"},  {{200, 200}, "Canvas/Back"},
      {{320, 320}, "Canvas/Label"},    {{390, 10}, "Overlay/Top"},  {{505, 505}, "Under/Bottom"},
      {{400, 10}, nullptr},            {{150, 150}, "Canvas/Back"},  // right and bottom edges are outside
  };
  for (const Probe& probe : probes) {
    GameObject* hit = events().HitTest(probe.point);
    EXPECT_EQ(hit ? World::PathOf(hit) : std::string("nothing"), probe.expected ? probe.expected : "nothing")
        << "at " << probe.point.x << ", " << probe.point.y;
  }
}

// The half-transparent background has no handler of its own, but it still stops the press: what
// lies under the topmost hit is not tried next.
TEST_F(UiEventsTest, APopupPanelOverAButtonTakesItsPresses) {
  Button* play = AddButton(canvas, "Play", {100, 100, 200, 80});
  GameObject* popup = Add(canvas, "Popup", {0, 0, 1920, 1080});
  Add(popup, "Background", {0, 0, 1920, 1080})->AddComponent<Image>()->color = {0, 0, 0, 0.5f};

  Tap({200, 140});
  EXPECT_TRUE(recorder->calls.empty());
  EXPECT_EQ(events().WhyUnreachable(play->gameObject()), "'Canvas/Play' is covered by 'Canvas/Popup/Background'");

  // Deactivating the popup takes its background out of the way as well, and an empty reason means
  // the button can be reached.
  popup->SetActive(false);
  EXPECT_EQ(events().WhyUnreachable(play->gameObject()), "");
  Tap({200, 140});
  EXPECT_EQ(recorder->calls, std::vector<std::string>{"Words(Play)"});
}

// Both buttons fill the same rectangle and Locked is on top. Had the press fallen through, Under
// would have recorded its name.
TEST_F(UiEventsTest, ANonInteractableButtonTakesThePressAndDoesNothing) {
  AddButton(canvas, "Under", {100, 100, 200, 80});
  Button* locked = AddButton(canvas, "Locked", {100, 100, 200, 80});
  locked->interactable = false;

  EXPECT_EQ(events().PointerDown(150, 120), locked->gameObject());
  events().PointerUp(150, 120);
  // Goes past the hit test and the pointer, so Press has to refuse by itself.
  locked->Press();  // what a scene binding would call
  EXPECT_TRUE(recorder->calls.empty());
  std::string why;
  EXPECT_FALSE(events().Click(locked->gameObject(), &why));
  EXPECT_EQ(why, "'Canvas/Locked' is not interactable");

  // Interactable again, so that being inactive is the one thing left to stop the press.
  locked->interactable = true;
  locked->gameObject()->SetActive(false);
  locked->Press();
  EXPECT_TRUE(recorder->calls.empty()) << "an inactive button plays no press";
}

// The point hits Icon, which has a picture but no handler. The search goes up through Group to
// Inner and ends there, so Outer hears nothing although it wants the pointer too.
TEST_F(UiEventsTest, ThePressGoesToTheNearestAncestorThatWantsThePointer) {
  GameObject* outer = Add(canvas, "Outer", {0, 0, 500, 500});
  auto* outerProbe = outer->AddComponent<PointerProbe>();
  GameObject* inner = Add(outer, "Inner", {0, 0, 200, 200});
  auto* innerProbe = inner->AddComponent<PointerProbe>();
  GameObject* deep = Add(Add(inner, "Group", {0, 0, 200, 200}), "Icon", {0, 0, 50, 50});
  deep->AddComponent<Image>();

  EXPECT_EQ(events().PointerDown(10, 10), inner);
  events().PointerMove(20, 20);
  events().PointerUp(20, 20);
  EXPECT_EQ(innerProbe->events, (std::vector<std::string>{"down", "drag", "click"}));
  EXPECT_TRUE(outerProbe->events.empty());

  // Disabling the component is enough to take Inner out of the search; its object stays active and
  // the press goes on up to Outer.
  innerProbe->SetEnabled(false);
  EXPECT_EQ(events().PointerDown(10, 10), outer);
  events().PointerUp(300, 300);  // released elsewhere on the same control: still a click
  // No drag is noted, since no move was sent between press and release.
  EXPECT_EQ(outerProbe->events, (std::vector<std::string>{"down", "click"}));
}

// The first handler throws on the press and destroys its own object on the release. Neither may
// reach the caller, and the exception must not keep the other components of the object from
// hearing the event.
TEST_F(UiEventsTest, AHandlerThatThrowsOrDestroysItsObjectAtOnceEndsThePressSafely) {
  struct Breaking : Component {
    bool WantsPointer() const override { return true; }
    void OnPointerDown(const PointerEvent&) override { throw std::runtime_error("broken handler"); }
    void OnPointerUp(const PointerEvent&) override { Engine::Get().world().DestroyImmediate(gameObject()); }
  };
  GameObject* target = Add(canvas, "Breaking", {0, 0, 100, 100});
  target->AddComponent<Breaking>();
  auto* after = target->AddComponent<PointerProbe>();  // called after the broken handler on the same object
  // Ref turns null once the object is destroyed, where the raw pointers target and after would
  // dangle. That is why the probe's events are read before the release.
  Ref<GameObject> ref = target;
  EXPECT_NO_THROW(events().PointerDown(50, 50));
  EXPECT_EQ(after->events, (std::vector<std::string>{"down"}));
  EXPECT_NO_THROW(events().PointerUp(50, 50));
  EXPECT_EQ(ref.get(), nullptr);
  // One more frame has to run with the pressed object gone.
  engine.Step(1.0 / 60);
}

// The press starts on A and ends on B, so neither button may record a click.
TEST_F(UiEventsTest, ReleasingOverAnotherControlIsNoClick) {
  AddButton(canvas, "A", {0, 0, 100, 100});
  AddButton(canvas, "B", {200, 0, 100, 100});
  events().PointerDown(50, 50);
  events().PointerMove(250, 50);
  events().PointerUp(250, 50);
  events().PointerUp(250, 50);  // a release with no press is ignored
  EXPECT_TRUE(recorder->calls.empty());
  EXPECT_EQ(events().pressed(), nullptr);
}

TEST_F(UiEventsTest, APressElsewhereEndsTheEditOfTheFocusedInput) {
  auto* input = AddWith<InputField>(canvas, "Name", {0, 0, 300, 60});
  // The last argument makes the call pass the input's text in place of a fixed value, as the
  // recorded "Words(Ragna)" shows.
  input->onEndEdit.calls.push_back(CallTo(recorder, "Words", {}, true));
  AddButton(canvas, "Ok", {0, 100, 300, 60});

  Tap({10, 10});
  ASSERT_EQ(events().focused(), input);
  events().TypeText("Ragnar");
  events().Backspace();
  // Press and release are sent apart to pin the order: the edit ends at the press, with "Ragnar"
  // one letter shorter after Backspace, and Ok's click comes only at the release. A handler on the
  // button can therefore count on the finished text.
  events().PointerDown(10, 110);
  EXPECT_EQ(events().focused(), nullptr);
  EXPECT_FALSE(input->isFocused());
  EXPECT_EQ(recorder->calls, std::vector<std::string>{"Words(Ragna)"});
  events().PointerUp(10, 110);
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Words(Ragna)", "Words(Ok)"}));
}

}  // namespace
}  // namespace torvu::testing
