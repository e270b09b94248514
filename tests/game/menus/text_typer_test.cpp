/*
 * Checks the typewriter effect on a label by stepping an engine at 60 frames a second and
 * comparing the label's text at chosen moments. The fixture puts the label and its typer on one
 * object, and a sound fixture supplies the engine and the record of played clips. Expected texts
 * follow from a 0.5 s default delay and 0.2 s between characters, so samples fall between two
 * characters, not on one.
 */
#include "game/menus/text_typer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/core/log_capture.h"
#include "game/sound_fixture.h"

namespace torvu {
namespace {

class TextTyperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* object = GameObject::Create("NamePrompt");
    label = object->AddComponent<Text>();
    typer = object->AddComponent<TextTyper>();
    typer->textt = label;
    // Text left here makes a start that fails to empty the label show up.
    label->SetText("placeholder");
  }
  void Seconds(double seconds) {
    // Adding 0.5 rounds to the nearest frame; plain truncation could lose one when the product
    // lands just under a whole number.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) sound.engine.Step(1.0 / 60);
  }
  int TypingSounds() {
    auto played = sound.Played();
    return static_cast<int>(std::count(played.begin(), played.end(), "typing"));
  }

  testing::SoundFixture sound;
  Text* label = nullptr;
  TextTyper* typer = nullptr;
};

TEST_F(TextTyperTest, TypesOneCharacterPerPauseAfterHalfASecond) {
  const std::string prompt = "Enter your name......!";  // 22 characters: 4.4 s
  typer->StartTexting(prompt);
  EXPECT_EQ(label->text, "");
  Seconds(0.45);
  EXPECT_EQ(label->text, "");
  Seconds(0.1);
  EXPECT_EQ(label->text, "E");
  Seconds(2.0);  // 0.55 s + 2 s: 11 characters in
  // Characters come at 0.5, 0.7 ... 2.5 s, which makes 11; the 22nd comes at 4.7 s, before the
  // last check at 4.85 s.
  EXPECT_EQ(label->text, prompt.substr(0, 11));
  Seconds(2.3);
  EXPECT_EQ(label->text, prompt);
  EXPECT_EQ(TypingSounds(), 22);
}

// The name popup closed within half a second of opening: its typing never
// starts, with no error, and it types in full when the popup opens again.
TEST_F(TextTyperTest, APopupClosedBeforeTheDelayTypesNothingAndComplainsOfNothing) {
  testing::LogCapture log;
  typer->StartTexting("Name");
  Seconds(0.2);
  typer->gameObject()->SetActive(false);
  Seconds(1);
  EXPECT_FALSE(log.Has(LogLevel::Error, "routine not started")) << "closing the popup is no fault";
  typer->gameObject()->SetActive(true);
  EXPECT_EQ(label->text, "");
  typer->StartTexting("Name");
  Seconds(0.55 + 0.8);
  EXPECT_EQ(label->text, "Name");
}

TEST_F(TextTyperTest, DisablesItselfASecondAfterTheLabelShowsTheText) {
  typer->StartTexting("");
  // An empty label already matches the empty text, so the second counts from the start: enabled at
  // 0.5 s, disabled by 1.1 s.
  Seconds(0.5);
  EXPECT_TRUE(typer->enabled());
  Seconds(0.6);
  EXPECT_FALSE(typer->enabled());
  EXPECT_EQ(TypingSounds(), 0);
}

TEST_F(TextTyperTest, StopKeepsWhatWasTyped) {
  typer->StartTexting("Hello");
  Seconds(0.55 + 0.4);  // "Hel"
  typer->Stop();
  Seconds(2);
  EXPECT_EQ(label->text, "Hel");
}

TEST_F(TextTyperTest, StartWithDelayRestartsFromAnEmptyLabel) {
  typer->StartTexting("Hello");
  Seconds(0.95);
  // Passing a delay, even zero, replaces the running "Hello", whose next letter was due at 1.1 s.
  typer->StartTexting("Bye", 0.0f);
  Seconds(0.05);
  EXPECT_EQ(label->text, "B");
  Seconds(1);
  EXPECT_EQ(label->text, "Bye");
}

TEST_F(TextTyperTest, SecondPlainStartInterleavesWithTheRunningOne) {
  typer->StartTexting("aaaaa");  // a at 0.5, 0.7, 0.9, 1.1, 1.3
  Seconds(0.65);
  // The first a is wiped here, leaving a at 0.7, 0.9, 1.1, b at 1.15, a at 1.3, b at 1.35.
  typer->StartTexting("bb");  // empties the label; b at 1.15 and 1.35
  Seconds(2);
  // Both runs append to whatever the label holds.
  EXPECT_EQ(label->text, "aaabab");
}

TEST_F(TextTyperTest, CountsCharactersNotBytes) {
  // Each of these letters takes two bytes in UTF-8, so stepping by bytes would show half a letter.
  typer->StartTexting("Привет", 0.0f);
  Seconds(0.05);
  EXPECT_EQ(label->text, "П");
}

}  // namespace
}  // namespace torvu
