/*
 * Tests the path from fed input to what game code reads: keys, axes, named buttons and script
 * commands. Input is a static front whose state belongs to the current Engine, so each test
 * creates an engine first. Calls such as SetKey and FeedDrag only queue a change; engine.Step
 * starts a frame, and the getters then report the state for that frame. ResetInputAxes is the
 * exception and acts at once.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/script/script_commands.h"
#include "engine/input/input_system.h"

namespace torvu {
namespace {

constexpr double kFrame = 1.0 / 60;

// ---- Key transitions ----

enum class Feed { None, Down, Up, Tap, DownUp };

// One frame of a key's life: the input fed beforehand and the three answers expected once the
// frame has run.
struct KeyFrame {
  Feed feed;  // given before the frame runs
  bool held, down, up;
};

struct KeyCase {
  std::string name;
  std::vector<KeyFrame> frames;
};

class KeyTransitions : public ::testing::TestWithParam<KeyCase> {};

void Give(Feed feed) {
  switch (feed) {
    case Feed::None: break;
    case Feed::Down: Input::SetKey(KeyCode::Space, true); break;
    case Feed::Up: Input::SetKey(KeyCode::Space, false); break;
    case Feed::Tap: Input::TapKey(KeyCode::Space); break;
    // Two separate calls with no frame between them, unlike TapKey. The table expects the same
    // outcome from both: held for one frame, released in the next.
    case Feed::DownUp:
      Input::SetKey(KeyCode::Space, true);
      Input::SetKey(KeyCode::Space, false);
      break;
  }
}

TEST_P(KeyTransitions, StateChangesShowForOneFrame) {
  Engine engine;
  int frame = 0;
  for (const KeyFrame& expected : GetParam().frames) {
    // Feeding comes before Step, because a change shows only in the frame that starts after it.
    Give(expected.feed);
    engine.Step(kFrame);
    ++frame;
    EXPECT_EQ(Input::GetKey(KeyCode::Space), expected.held) << "held, frame " << frame;
    EXPECT_EQ(Input::GetKeyDown(KeyCode::Space), expected.down) << "down, frame " << frame;
    EXPECT_EQ(Input::GetKeyUp(KeyCode::Space), expected.up) << "up, frame " << frame;
    // The name reads the same key.
    EXPECT_EQ(Input::GetKey("space"), expected.held);
    EXPECT_EQ(Input::GetKeyDown("Space"), expected.down);
    EXPECT_EQ(Input::GetKeyUp("SPACE"), expected.up);
  }
}

// A press that ends before a frame starts must still be seen, so its release is put off by one
// frame. TapWhileHeld shows the finer case: frame 1 reports down, the tap in frame 2 keeps the key
// held without a second down, and frame 3 reports up. Releasing a key that is already up reports
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Frames, KeyTransitions,
    ::testing::Values(
        KeyCase{"PressHoldRelease",
                {{Feed::Down, true, true, false},
                 {Feed::None, true, false, false},
                 {Feed::Up, false, false, true},
                 {Feed::None, false, false, false}}},
        KeyCase{"Tap", {{Feed::Tap, true, true, false}, {Feed::None, false, false, true}, {Feed::None, false, false, false}}},
        KeyCase{"PressAndReleaseBetweenFrames", {{Feed::DownUp, true, true, false}, {Feed::None, false, false, true}}},
        KeyCase{"PressAgainWhileHeld", {{Feed::Down, true, true, false}, {Feed::Down, true, false, false}}},
        KeyCase{"ReleaseWhileUp", {{Feed::Up, false, false, false}, {Feed::None, false, false, false}}},
        KeyCase{"TapWhileHeld", {{Feed::Down, true, true, false}, {Feed::Tap, true, false, false},
                                 {Feed::None, false, false, true}}}),
    [](const auto& info) { return info.param.name; });

TEST(InputKeys, NothingChangesBeforeTheFrameStarts) {
  Engine engine;
  engine.Step(kFrame);
  Input::SetKey(KeyCode::G, true);
  // The key has been fed, but the getters still answer for the frame that has already run, so the
  // answer cannot change halfway through a frame.
  EXPECT_FALSE(Input::GetKey(KeyCode::G));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::G));
  engine.Step(kFrame);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::G));
}

TEST(InputKeys, MouseButtonsAreKeysToo) {
  Engine engine;
  Input::SetMouseButton(1, true);
  engine.Step(kFrame);
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_TRUE(Input::GetKey(KeyCode::Mouse1));
  EXPECT_FALSE(Input::GetMouseButton(0));
  // A button number without a key reads as not held.
  EXPECT_FALSE(Input::GetMouseButton(7));
}

TEST(InputKeys, EachEngineStartsWithNothingHeld) {
  {
    // The inner scope destroys the first engine before the second exists. W is never released, so
    // only the change of engine can clear it.
    Engine first;
    Input::SetKey(KeyCode::W, true);
    first.Step(kFrame);
    ASSERT_TRUE(Input::GetKey(KeyCode::W));
  }
  Engine second;
  second.Step(kFrame);
  EXPECT_FALSE(Input::GetKey(KeyCode::W));
}

// ---- Key names ----

struct NameCase {
  const char* name;
  KeyCode key;
};

class KeyNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(KeyNames, ReadAsTheirKey) { EXPECT_EQ(KeyCodeFromName(GetParam().name), GetParam().key); }

INSTANTIATE_TEST_SUITE_P(Spellings, KeyNames,
                         ::testing::Values(NameCase{"left shift", KeyCode::LeftShift},
                                           NameCase{"LeftShift", KeyCode::LeftShift},
                                           NameCase{"left_shift", KeyCode::LeftShift},
                                           NameCase{"a", KeyCode::A}, NameCase{"A", KeyCode::A},
                                           NameCase{"0", KeyCode::Alpha0}, NameCase{"Alpha9", KeyCode::Alpha9},
                                           NameCase{"up", KeyCode::UpArrow}, NameCase{"UpArrow", KeyCode::UpArrow},
                                           NameCase{"enter", KeyCode::Return}, NameCase{"esc", KeyCode::Escape},
                                           NameCase{"left control", KeyCode::LeftControl},
                                           NameCase{"mouse 2", KeyCode::Mouse2}, NameCase{"f12", KeyCode::F12}));

TEST(KeyNames, EveryKeyHasANameThatReadsBack) {
  // Starts at 1 because value 0 is not expected to have a readable name; "none" is refused in the
  // next test. kKeyCodeCount is the exclusive upper end.
  for (int k = 1; k < kKeyCodeCount; ++k) {
    const auto key = static_cast<KeyCode>(k);
    EXPECT_EQ(KeyCodeFromName(KeyCodeName(key)), key) << KeyCodeName(key);
  }
}

TEST(KeyNames, UnknownNamesAreNotKeys) {
  // These are near misses: "shift" does not say left or right, and "f13" and "mouse 3" look like
  // the accepted "f12" and "mouse 2" but go one number further.
  for (const char* name : {"", " ", "shift", "f13", "mouse 3", "none", "Count", "space bar"})
    EXPECT_FALSE(KeyCodeFromName(name).has_value()) << '"' << name << '"';
  Engine engine;
  engine.Step(kFrame);
  EXPECT_FALSE(Input::GetKey("shift"));
  // Reading an unknown name gives false, and so does setting one, which lets a caller notice the
  // mistake.
  EXPECT_FALSE(Input::SetKey("shift", true));
}

// ---- Axes ----

TEST(InputAxes, HeldValueStaysUntilChanged) {
  Engine engine;
  Input::SetAxis("Vertical", 0.75f);
  // This name is in use only because it is set here: an axis needs no declaration, and one that
  // was never set reads 0.
  Input::SetAxis("Throttle", -0.5f);
  for (int i = 0; i < 3; ++i) {
    engine.Step(kFrame);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.75f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 0.75f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Throttle"), -0.5f);
  }
  Input::SetAxis("Vertical", 0);
  engine.Step(kFrame);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0);
  EXPECT_FLOAT_EQ(Input::GetAxis("Never Set"), 0);
}

TEST(InputAxes, DragMovesMouseAxesForOneFrame) {
  Engine engine;
  Input::FeedDrag({10, -20});
  Input::FeedDrag({5, 0});  // two drags before a frame add up
  Input::FeedScroll(0.3f);
  engine.Step(kFrame);
  // The two drags add up to 10 + 5 = 15 across and -20 + 0 = -20 down before the sensitivity is
  // applied. The scroll amount is not scaled.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 15 * InputSystem::kDefaultDragSensitivity);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -20 * InputSystem::kDefaultDragSensitivity);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.3f);
  engine.Step(kFrame);
  // Drag and scroll are movements, not positions, so without new input the next frame must read 0.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 0);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0);
}

TEST(InputAxes, DragAddsToAHeldValueAndFollowsTheSensitivity) {
  Engine engine;
  Input::SetDragSensitivity(0.5f);
  Input::SetAxis("Mouse X", 1);
  Input::FeedDrag({4, 0});
  engine.Step(kFrame);
  // The held 1 plus a drag of 4 * 0.5 gives 3. The drag lasts one frame, so the next reading falls
  // back to 1.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3);
  engine.Step(kFrame);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 1);
}

TEST(InputAxes, KeyboardAxisIsRawAtOnceAndSmoothOverTime) {
  Engine engine;
  Time::SetTimeScale(0);  // smoothing counts real time: it works in a paused menu
  Input::SetKey(KeyCode::D, true);
  engine.Step(0.1);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1);
  // One step of 0.1 s moves the smoothed value only part of the way, while the raw value is
  // already 1.
  EXPECT_GT(Input::GetAxis("Horizontal"), 0.2f);
  EXPECT_LT(Input::GetAxis("Horizontal"), 0.4f);
  for (int i = 0; i < 3; ++i) engine.Step(0.1);
  // After 0.4 s in all the value rests at exactly 1, so smoothing stops at the raw value and does
  // not overshoot.
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1);
  // Reversing starts from rest instead of gliding back through it.
  Input::SetKey(KeyCode::D, false);
  Input::SetKey(KeyCode::LeftArrow, true);
  engine.Step(0.1);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1);
  // Gliding down from 1 at the pace seen above would still leave a value over 0.6 after 0.1 s.
  // Being below -0.2 shows that the old value was dropped first.
  EXPECT_LT(Input::GetAxis("Horizontal"), -0.2f);
  // Both directions held cancel out.
  Input::SetKey(KeyCode::D, true);
  engine.Step(0.1);
  // D was pressed again while LeftArrow is still held, so +1 and -1 sum to 0.
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0);
}

TEST(InputAxes, ResetReleasesEverything) {
  Engine engine;
  Input::SetKey(KeyCode::W, true);
  Input::SetAxis("Horizontal", 1);
  Input::FeedDrag({50, 50});
  engine.Step(kFrame);
  Input::ResetInputAxes();
  // No Step lies between the reset and these checks, so the reset must act on the current frame.
  EXPECT_FALSE(Input::GetKey(KeyCode::W));
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0);
  // W was never released by a call, so one more frame shows that the reset also forgot the held
  // key and did not just hide it.
  engine.Step(kFrame);
  EXPECT_FALSE(Input::GetKey(KeyCode::W));
}

// ---- Named buttons held by an on-screen control ----

// An on-screen button and the button's key together: down with the first, up with the last.
TEST(InputOnScreenButtons, HoldANamedButtonAlongsideItsKeys) {
  Engine engine;
  // The button has two sources from here on, the on-screen control and the Space key. It counts as
  // held while either one holds it, so down and up belong to the first press and the last release.
  ASSERT_TRUE(Input::SetButton("Jump", true));
  engine.Step(kFrame);
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  Input::SetKey(KeyCode::Space, true);
  engine.Step(kFrame);
  EXPECT_TRUE(Input::GetButton("Jump"));
  EXPECT_FALSE(Input::GetButtonDown("Jump")) << "already held on screen";
  Input::SetButton("Jump", false);
  engine.Step(kFrame);
  EXPECT_TRUE(Input::GetButton("Jump")) << "the key still holds it";
  EXPECT_FALSE(Input::GetButtonUp("Jump"));
  Input::SetKey(KeyCode::Space, false);
  engine.Step(kFrame);
  // Space is the last source to let go, so the up is reported now and not when the on-screen
  // control was released.
  EXPECT_TRUE(Input::GetButtonUp("Jump"));
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

TEST(InputOnScreenButtons, APressAndReleaseBeforeAFrameIsATap) {
  Engine engine;
  Input::SetButton("Fire1", true);
  // Both calls come before any frame, so the release is put off just as it is for keys: down in
  // the first frame, up in the second.
  Input::SetButton("Fire1", false);
  engine.Step(kFrame);
  EXPECT_TRUE(Input::GetButtonDown("Fire1"));
  // Holding a named button does not feed back into its key, or game code reading the mouse would
  // see a click that never happened.
  EXPECT_FALSE(Input::GetKey(KeyCode::Mouse0)) << "the button's key is not pressed";
  engine.Step(kFrame);
  EXPECT_TRUE(Input::GetButtonUp("Fire1"));
  engine.Step(kFrame);
  EXPECT_FALSE(Input::GetButton("Fire1"));
}

TEST(InputOnScreenButtons, UnknownNamesAreRefusedAndResetLetsGo) {
  Engine engine;
  EXPECT_FALSE(Input::SetButton("Fly", true));
  Input::SetButton("Use", true);
  engine.Step(kFrame);
  ASSERT_TRUE(Input::GetButton("Use"));
  // Nothing calls SetButton with false, so the reset alone has to release the on-screen hold.
  Input::ResetInputAxes();
  engine.Step(kFrame);
  EXPECT_FALSE(Input::GetButton("Use"));
  EXPECT_FALSE(Input::GetButton("Fly"));
}

// ---- Script commands ----

class InputScript : public ::testing::Test {
 protected:
  // Runs one command the way a script would, without a ScriptDriver. The text must hold at least
  // one word, since words[0] is read unchecked. An unknown command returns false and leaves the
  // error as it was.
  bool Run(const std::string& text, std::string* error = nullptr) {
    ScriptLine line = ScriptLine::Parse(text);
    const ScriptCommands::Entry* command = ScriptCommands::Find(line.words[0]);
    if (!command) return false;
    std::string ignored;
    // The command is given a valid place for its error even when the caller does not want it, so
    // it can write there without a null check.
    return command->run(context_, line, error ? error : &ignored);
  }

  Engine engine_;
  std::ostringstream out_;
  // The context refers to engine_ and out_, so it is declared after them. The callback lets a
  // command run frames on the same engine.
  ScriptContext context_{engine_, out_, kFrame, [this](int frames) {
                           for (int i = 0; i < frames; ++i) engine_.Step(kFrame);
                         }};
};

TEST_F(InputScript, KeyTapIsDownForOneFrame) {
  ASSERT_TRUE(Run("key g tap"));
  engine_.Step(kFrame);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::G));
  engine_.Step(kFrame);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::G));
  // Press and release use different spellings of one key, so this also shows that both names reach
  // the same state.
  ASSERT_TRUE(Run("key \"left shift\" down"));
  engine_.Step(kFrame);
  EXPECT_TRUE(Input::GetKey(KeyCode::LeftShift));
  ASSERT_TRUE(Run("key LeftShift up"));
  engine_.Step(kFrame);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftShift));
}

TEST_F(InputScript, AxisNamesMayHaveSpaces) {
  // Without quotes the name spans two words, so the last word has to be taken as the value and the
  // rest as the name.
  ASSERT_TRUE(Run("axis Mouse ScrollWheel 0.5"));
  ASSERT_TRUE(Run("axis \"Mouse X\" -2"));
  ASSERT_TRUE(Run("axis Vertical 1"));
  engine_.Step(kFrame);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.5f);
  // A value set on a mouse axis is used as it stands; the sensitivity applies to drags only, as
  // the next test shows.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), -2);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1);
}

TEST_F(InputScript, DragFeedsTheMouseAxesForOneFrame) {
  ASSERT_TRUE(Run("drag 30 -10"));
  engine_.Step(kFrame);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 30 * Input::dragSensitivity());
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -10 * Input::dragSensitivity());
  engine_.Step(kFrame);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0);
}

TEST_F(InputScript, BadLinesSayWhy) {
  struct Bad {
    const char* line;
    const char* reason;
  };
  // Reasons are matched as fragments, so the wording around them may change. "1x" must fail
  // although it starts with a number: the whole word has to be read.
  for (const Bad& bad : {Bad{"key shift down", "unknown key 'shift'"}, Bad{"key g hold", "down, up or tap"},
                         Bad{"axis Vertical fast", "not a number"}, Bad{"axis Vertical 1x", "not a number"},
                         Bad{"drag 10", "missing"}, Bad{"drag ten 10", "two numbers"}}) {
    std::string error;
    EXPECT_FALSE(Run(bad.line, &error)) << bad.line;
    EXPECT_NE(error.find(bad.reason), std::string::npos) << bad.line << ": " << error;
  }
}

}  // namespace
}  // namespace torvu
