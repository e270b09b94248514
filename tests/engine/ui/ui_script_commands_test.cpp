/*
 * Runs script commands one line at a time against UI trees built in code, and compares each answer
 * with the exact message a script's author would see. Run parses the line, finds the command by
 * its first word and turns the outcome into one string, "ok" or the reason for failure. Buttons
 * report to a shared recorder, which shows that a refused command pressed nothing and that an
 * accepted one pressed the right control. The dump command writes to the out stream instead, which
 * is checked separately.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/script/script_commands.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "tests/engine/ui/ui_fixture.h"

namespace torvu::testing {
namespace {

class UiScriptTest : public UiFixture {
 protected:
  UiScriptTest() : recorder(GameObject::Create("Recorder")->AddComponent<UiRecorder>()) {}

  // The label fills the button and lies on top of it, so a press at the button lands on the label
  // first and has to find its way up. The name is copied on its first uses because the binding
  // needs it last.
  Button* AddButton(GameObject* parent, std::string name, Rect rect, std::string label) {
    auto* button = AddWith<Button>(parent, name, rect);
    button->gameObject()->AddComponent<Image>();
    AddWith<Text>(button->gameObject(), "Label", {0, 0, rect.width, rect.height})->text = std::move(label);
    button->onClick.calls.push_back(CallTo(recorder, "Words", name));
    return button;
  }

  // Runs one script line; the reason when it fails, "ok" when it holds.
  std::string Run(std::string_view text) {
    ScriptLine line = ScriptLine::Parse(text);
    // The first word is the command's name. An empty line has no words, and at(0) would throw, so
    // callers must pass at least one.
    const ScriptCommands::Entry* command = ScriptCommands::Find(line.words.at(0));
    if (!command) return "no command " + line.words[0];
    std::string error;
    // The error text is read only when the command returns false.
    return command->run(context, line, &error) ? "ok" : error;
  }

  UiRecorder* recorder;
  std::ostringstream out;
  // Works on the engine and out, so out must be declared before it: members are built in the order
  // they are declared. The callback does nothing here.
  ScriptContext context{engine, out, 1.0 / 60, [](int) {}};
};

TEST_F(UiScriptTest, ClickPressesAControlOrSaysWhyItCannot) {
  AddButton(canvas, "Play", {100, 100, 200, 80}, "Play");
  AddButton(canvas, "Shop", {100, 300, 200, 80}, "Shop")->interactable = false;
  AddButton(canvas, "Hidden", {100, 500, 200, 80}, "Hidden")->gameObject()->SetActive(false);
  // Starts at x 2000, past the canvas width of 1920.
  AddButton(canvas, "Offstage", {2000, 100, 200, 80}, "Offstage");
  // Reaches from (0, 0) to (600, 250). That covers Play, at y 100 to 180, but not Shop, which
  // starts at y 300, so each button has its own single reason to refuse.
  GameObject* popup = Add(canvas, "Popup", {0, 0, 600, 250});
  Add(popup, "Background", {0, 0, 600, 250})->AddComponent<Image>();
  // Added after Background and inside the popup, so it is drawn on top and can still be clicked.
  AddButton(popup, "Close", {500, 0, 100, 100}, "X");

  EXPECT_EQ(Run("click Canvas/Play"), "'Canvas/Play' is covered by 'Canvas/Popup/Background'");
  EXPECT_EQ(Run("click Canvas/Shop"), "'Canvas/Shop' is not interactable");
  EXPECT_EQ(Run("click Canvas/Hidden"), "'Canvas/Hidden' is inactive");
  EXPECT_EQ(Run("click Canvas/Offstage"), "'Canvas/Offstage' is off the canvas");
  EXPECT_EQ(Run("click Canvas/Nowhere"), "no object at 'Canvas/Nowhere'");
  EXPECT_EQ(Run("click Recorder"), "'Recorder' is not on a canvas");
  // None of the refused clicks may have reached a button.
  EXPECT_TRUE(recorder->calls.empty());

  EXPECT_EQ(Run("click Close"), "ok");  // a bare name unique among active objects
  popup->SetActive(false);
  EXPECT_EQ(Run("click Canvas/Play/Label"), "ok");  // the label's press reaches its button
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Words(Close)", "Words(Play)"}));
}

TEST_F(UiScriptTest, ClickTextFindsTheOneControlShowingTheTextWithoutCase) {
  // Both buttons share a name and a label, so the message has to give full paths to tell them
  // apart. Neither is pressed.
  AddButton(Add(canvas, "Horse1", {0, 0, 300, 100}), "Buy", {0, 0, 100, 50}, "BUY");
  AddButton(Add(canvas, "Horse2", {0, 200, 300, 100}), "Buy", {0, 0, 100, 50}, "BUY");
  AddButton(canvas, "Start", {0, 400, 300, 100}, "Играть");
  // An inactive control does not count as showing its text, so "Exit" is not found.
  AddButton(canvas, "Ghost", {0, 600, 300, 100}, "Exit")->gameObject()->SetActive(false);
  Add(canvas, "Caption", {0, 800, 300, 100})->AddComponent<Text>()->text = "Title";  // a label but no control

  EXPECT_EQ(Run("click-text buy"),
            "more than one active control shows \"buy\": 'Canvas/Horse1/Buy', 'Canvas/Horse2/Buy'");
  EXPECT_EQ(Run("click-text Exit"), "no active control shows \"Exit\"");
  EXPECT_EQ(Run("click-text Title"), "no active control shows \"Title\"");
  // Typed in capitals while the label is in mixed case: ignoring case must work for Cyrillic too,
  // not just for ASCII letters.
  EXPECT_EQ(Run("click-text ИГРАТЬ"), "ok");
  EXPECT_EQ(recorder->calls, std::vector<std::string>{"Words(Start)"});
}

TEST_F(UiScriptTest, ClickOpPressesTheOneActiveButtonCallingTheOperation) {
  auto* hit = AddWith<Button>(canvas, "Hit", {0, 0, 100, 50});
  hit->onClick.calls.push_back(CallTo(recorder, "Hit"));
  auto* first = AddWith<Button>(canvas, "First", {0, 100, 100, 50});
  first->onClick.calls.push_back(CallTo(recorder, "Index", 1));
  auto* second = AddWith<Button>(canvas, "Second", {0, 200, 100, 50});
  second->onClick.calls.push_back(CallTo(recorder, "Index", 2));
  auto* flag = AddWith<Button>(canvas, "Flag", {0, 300, 100, 50});
  flag->onClick.calls.push_back(CallTo(recorder, "Flag", true));
  flag->interactable = false;
  auto* gone = AddWith<Button>(canvas, "Gone", {0, 400, 100, 50});
  // Same operation and argument as Covered below. Being inactive, this button must not count, or
  // the lookup would report two matches instead of the cover.
  gone->onClick.calls.push_back(CallTo(recorder, "Words", std::string("two words")));
  gone->gameObject()->SetActive(false);
  auto* offstage = AddWith<Button>(canvas, "Offstage", {3000, 0, 100, 50});
  offstage->onClick.calls.push_back(CallTo(recorder, "Number", 0.5f));
  auto* covered = AddWith<Button>(canvas, "Covered", {0, 600, 100, 50});
  covered->onClick.calls.push_back(CallTo(recorder, "Words", std::string("two words")));
  // Spans y 550 to 850 and x 0 to 300, so it hides Covered at y 600 but none of the other buttons.
  Add(canvas, "Cover", {0, 550, 300, 300})->AddComponent<Image>();

  struct Case {
    const char* line;
    const char* expected;
  };
  // The rows run in order against one tree. Without an argument, UiRecorder.Index matches First
  // and Second; with 2 it matches Second alone, and with 3 neither. Hit is bound without an
  // argument, so asking for Hit(1) finds nothing. The name before the dot is the component's
  // class, which is why Recorder, the object's name, fails. Words with spaces match with or
  // without quotes.
  const Case cases[] = {
      {"click-op UiRecorder.Index", "more than one active button calls UiRecorder.Index: 'Canvas/First', 'Canvas/Second'"},
      {"click-op UiRecorder.Index 3", "no active button calls UiRecorder.Index(3)"},
      {"click-op UiRecorder.Hit 1", "no active button calls UiRecorder.Hit(1)"},
      {"click-op Recorder.Hit", "no active button calls Recorder.Hit"},
      {"click-op Hit", "'Hit' is not CLASS.OPERATION"},
      {"click-op UiRecorder.Flag", "'Canvas/Flag' is not interactable"},
      {"expect-op UiRecorder.Flag true", "'Canvas/Flag' is not interactable"},
      {"click-op UiRecorder.Number 0.5", "'Canvas/Offstage' is off the canvas"},
      {"click-op UiRecorder.Words \"two words\"", "'Canvas/Covered' is covered by 'Canvas/Cover'"},
      {"expect-op UiRecorder.Words two words", "'Canvas/Covered' is covered by 'Canvas/Cover'"},
      {"expect-op UiRecorder.Index 2", "ok"},
      {"expect-op UiRecorder.Hit", "ok"},
      {"click-op UiRecorder.Index 2", "ok"},
      {"click-op UiRecorder.Hit", "ok"},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.line), c.expected) << c.line;
  // Index 2 and Hit were each matched by an expect-op and then a click-op. One entry apiece shows
  // that expect-op checks a button without pressing it.
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Index(2)", "Hit()"}));
}

TEST_F(UiScriptTest, TypeSlideAndToggleWorkTheirControls) {
  auto* input = AddWith<InputField>(canvas, "Name", {0, 0, 300, 60});
  input->onEndEdit.calls.push_back(CallTo(recorder, "Words", {}, true));
  auto* volume = AddWith<Slider>(canvas, "Volume", {0, 100, 300, 20});
  volume->maxValue = 10;
  auto* group = canvas->AddComponent<ToggleGroup>();
  auto* easy = AddWith<Toggle>(canvas, "Easy", {0, 200, 50, 50});
  // Easy is never switched on here, so the last check also relies on a new toggle starting on.
  // Sound has no group and may be turned off freely.
  easy->group = group;
  auto* sound = AddWith<Toggle>(canvas, "Sound", {0, 300, 50, 50});

  // Everything after the path is the text, taken as written: the double space must survive. The
  // Words call shows that the command also ends the edit.
  EXPECT_EQ(Run("type Canvas/Name Ragnar the  Red"), "ok");
  EXPECT_EQ(input->text(), "Ragnar the  Red");
  EXPECT_EQ(recorder->calls, std::vector<std::string>{"Words(Ragnar the  Red)"});
  EXPECT_EQ(Run("type Canvas/Volume x"), "'Canvas/Volume' is not a text input");

  EXPECT_EQ(Run("slide Canvas/Volume 7.5"), "ok");
  EXPECT_EQ(volume->value(), 7.5f);
  EXPECT_EQ(Run("slide Canvas/Volume loud"), "'loud' is not a number");
  volume->interactable = false;
  EXPECT_EQ(Run("slide Canvas/Volume 1"), "'Canvas/Volume' is not interactable");

  EXPECT_EQ(Run("toggle Canvas/Sound off"), "ok");
  EXPECT_FALSE(sound->isOn());
  // The command sets a state and does not flip it, so asking for "off" again succeeds and changes
  // nothing.
  EXPECT_EQ(Run("toggle Canvas/Sound off"), "ok");
  EXPECT_EQ(Run("toggle Canvas/Sound maybe"), "a toggle is set on or off, not 'maybe'");
  EXPECT_EQ(Run("toggle Canvas/Easy off"), "'Canvas/Easy' stays on: its group keeps one toggle on");
}

TEST_F(UiScriptTest, ExpectationsHoldOrSayWhatIsShownInstead) {
  Add(canvas, "Cash", {0, 0, 100, 30})->AddComponent<Text>()->text = "1500";
  GameObject* popup = Add(canvas, "Popup", {0, 0, 100, 30});
  popup->AddComponent<Text>()->text = "No video found!";
  popup->SetActive(false);
  AddButton(canvas, "Play", {0, 100, 100, 30}, "PLAY");

  EXPECT_EQ(Run("expect-text Canvas/Cash 1500"), "ok");
  // Naming a button compares the label inside it.
  EXPECT_EQ(Run("expect-text Canvas/Play PLAY"), "ok");
  // The whole text must match: "150" is the start of "1500" and still fails.
  EXPECT_EQ(Run("expect-text Canvas/Cash 150"), "'Canvas/Cash' shows \"1500\", not \"150\"");
  // The text would match, but an inactive object shows nothing, so that is the reason given.
  EXPECT_EQ(Run("expect-text Canvas/Popup No video found!"), "'Canvas/Popup' is inactive");
  EXPECT_EQ(Run("expect-shown PLAY"), "ok");
  EXPECT_EQ(Run("expect-shown No video found!"), "no active label shows \"No video found!\"");
  EXPECT_EQ(Run("expect-active Canvas/Cash"), "ok");
  EXPECT_EQ(Run("expect-active Canvas/Popup"), "'Canvas/Popup' is inactive");
  EXPECT_EQ(Run("expect-inactive Canvas/Popup"), "ok");
  EXPECT_EQ(Run("expect-inactive Popup"), "ok");  // a bare name of an inactive object
  EXPECT_EQ(Run("expect-inactive Cash"), "'Canvas/Cash' is active");
  // A missing object does not pass as inactive, so a misspelt name in a script is noticed.
  EXPECT_EQ(Run("expect-inactive Nothing"), "no object at 'Nothing'");

  EXPECT_EQ(Run("dump Canvas/Play"), "ok");
  // The output goes to out, starts at the named object and ends each line with a line break, the
  // last one included.
  EXPECT_EQ(out.str(), "Canvas/Play button \"PLAY\" ops=UiRecorder.Words(Play)\nCanvas/Play/Label text \"PLAY\"\n");
}

}  // namespace
}  // namespace torvu::testing
