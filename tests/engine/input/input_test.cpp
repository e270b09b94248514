/*
 * Checks how keys, axes, on-screen buttons, sticks and script commands turn into what a game reads
 * from Input. The pattern is to make an Engine, feed input through Input's static functions, run a
 * frame with Step and then read. What is fed waits for the next Step, and the down and up readings
 * last for one frame, so the place of each Step between feeding and reading is part of what is
 * tested. The script tests take the same path, but feed through parsed command lines.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/script/script_commands.h"
#include "engine/input/input_system.h"

namespace torvu {
namespace {

// The look stick test works out its expected turn from this length; the keyboard smoothing test
// uses longer steps of 0.1 s.
constexpr double kFrame = 1.0 / 60;

// ---- Key transitions ----

enum class Feed { None, Down, Up, Tap, DownUp };

// One frame of a key's story: what is fed before it, and the three readings expected after it has
// run.
struct KeyFrame {
  Feed feed;  // given before the frame runs
  bool held, down, up;
};

struct KeyCase {
  std::string name;
  std::vector<KeyFrame> frames;
};

class KeyTransitions : public ::testing::TestWithParam<KeyCase> {};

// Feeds the Space key without running a frame, so whatever a case gives here reaches the engine in
// one lot at the next Step.
void Give(Feed feed) {
  switch (feed) {
    case Feed::None: break;
    case Feed::Down: Input::SetKey(KeyCode::Space, true); break;
    case Feed::Up: Input::SetKey(KeyCode::Space, false); break;
    case Feed::Tap: Input::TapKey(KeyCode::Space); break;
    // Both changes fall between the same two frames. If only the last state counted, the press
    // would be lost.
    case Feed::DownUp:
      Input::SetKey(KeyCode::Space, true);
      Input::SetKey(KeyCode::Space, false);
      break;
  }
}

// One engine lives through all frames of a case, so each row starts from the state the row before
// it left.
TEST_P(KeyTransitions, StateChangesShowForOneFrame) {
  Engine engine;
  int frame = 0;
  for (const KeyFrame& expected : GetParam().frames) {
    Give(expected.feed);
    engine.Step(kFrame);
    ++frame;
    EXPECT_EQ(Input::GetKey(KeyCode::Space), expected.held) << "held, frame " << frame;
    EXPECT_EQ(Input::GetKeyDown(KeyCode::Space), expected.down) << "down, frame " << frame;
    EXPECT_EQ(Input::GetKeyUp(KeyCode::Space), expected.up) << "up, frame " << frame;
    // The name reads the same key.
    EXPECT_EQ(Input::GetKey("space"), expected.held);
    // The three spellings differ only in case, which the lookup by name must ignore.
    EXPECT_EQ(Input::GetKeyDown("Space"), expected.down);
    EXPECT_EQ(Input::GetKeyUp("SPACE"), expected.up);
  }
}

// A press and release between two frames is spread over two: DownUp reads held and down in frame
// 1, and up in frame 2 although nothing more was fed. A tap on a held key gives no second down: in
// TapWhileHeld the key goes down in frame 1, is merely held in frame 2 and goes up in frame 3, so
// the tap ends the hold.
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

// SetKey only queues the change. Until the next Step both readings keep the values of the frame
// already run, so code that runs within one frame sees one state.
TEST(InputKeys, NothingChangesBeforeTheFrameStarts) {
  Engine engine;
  engine.Step(kFrame);
  Input::SetKey(KeyCode::G, true);
  EXPECT_FALSE(Input::GetKey(KeyCode::G));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::G));
  engine.Step(kFrame);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::G));
}

// Button 1 and KeyCode::Mouse1 share one state, whichever way it is set or read. A button number
// without a key, such as 7, reads as not held.
TEST(InputKeys, MouseButtonsAreKeysToo) {
  Engine engine;
  Input::SetMouseButton(1, true);
  engine.Step(kFrame);
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_TRUE(Input::GetKey(KeyCode::Mouse1));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButton(7));
}

// Input is reached through static functions, so a held key could outlive its engine. The inner
// scope destroys the first engine before the second is made, and the second runs a frame so that
// input still queued would show as well.
TEST(InputKeys, EachEngineStartsWithNothingHeld) {
  {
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

// The lookup returns an optional, and an empty one equals no key, so an unknown name fails here
// too.
TEST_P(KeyNames, ReadAsTheirKey) { EXPECT_EQ(KeyCodeFromName(GetParam().name), GetParam().key); }

// Case, spaces and underscores do not matter, and some keys have a short name besides their own,
// such as "esc" for Escape. "pad left" must find PadLeft although "pad left trigger" begins with
// the same words, so the whole name has to match.
INSTANTIATE_TEST_SUITE_P(Spellings, KeyNames,
                         ::testing::Values(NameCase{"left shift", KeyCode::LeftShift},
                                           NameCase{"LeftShift", KeyCode::LeftShift},
                                           NameCase{"left_shift", KeyCode::LeftShift},
                                           NameCase{"a", KeyCode::A}, NameCase{"A", KeyCode::A},
                                           NameCase{"0", KeyCode::Alpha0}, NameCase{"Alpha9", KeyCode::Alpha9},
                                           NameCase{"up", KeyCode::UpArrow}, NameCase{"UpArrow", KeyCode::UpArrow},
                                           NameCase{"enter", KeyCode::Return}, NameCase{"esc", KeyCode::Escape},
                                           NameCase{"left control", KeyCode::LeftControl},
                                           NameCase{"mouse 2", KeyCode::Mouse2}, NameCase{"f12", KeyCode::F12},
                                           NameCase{"page up", KeyCode::PageUp}, NameCase{"Semicolon", KeyCode::Semicolon},
                                           NameCase{"pad a", KeyCode::PadA}, NameCase{"PadStart", KeyCode::PadStart},
                                           NameCase{"pad left trigger", KeyCode::PadLeftTrigger},
                                           NameCase{"pad left", KeyCode::PadLeft}));

// Walks the key codes as consecutive numbers, leaving out the value 0. A key added to the enum
// needs a name of its own: if two keys shared one, at least one of them would read back as the
// other.
TEST(KeyNames, EveryKeyHasANameThatReadsBack) {
  for (int k = 1; k < kKeyCodeCount; ++k) {
    const auto key = static_cast<KeyCode>(k);
    EXPECT_EQ(KeyCodeFromName(KeyCodeName(key)), key) << KeyCodeName(key);
  }
}

// "f13" and "mouse 3" lie one past the last names that work, "f12" and "mouse 2", and "shift" does
// not say which of the two is meant. Reading an unknown name gives false, and setting it returns
// false so that the caller can tell.
TEST(KeyNames, UnknownNamesAreNotKeys) {
  for (const char* name : {"", " ", "shift", "f13", "mouse 3", "none", "Count", "space bar"})
    EXPECT_FALSE(KeyCodeFromName(name).has_value()) << '"' << name << '"';
  Engine engine;
  engine.Step(kFrame);
  EXPECT_FALSE(Input::GetKey("shift"));
  EXPECT_FALSE(Input::SetKey("shift", true));
}

// ---- Axes ----

TEST(InputAxes, HeldValueStaysUntilChanged) {
  // An axis set by value keeps it from frame to frame without being fed again, until another value
  // replaces it. A name that was never set reads 0.
  Engine engine;
  Input::SetAxis("Vertical", 0.75f);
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
  // The drags add up to 10 + 5 = 15 before the sensitivity is applied. The scroll is not scaled by
  // it: 0.3 goes in and 0.3 comes out.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 15 * InputSystem::kDefaultDragSensitivity);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -20 * InputSystem::kDefaultDragSensitivity);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.3f);
  engine.Step(kFrame);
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
  // The held 1 plus the drag of 4 * 0.5 = 2 gives 3. Only the drag is scaled, and it is gone in
  // the next frame, which leaves the held 1.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3);
  engine.Step(kFrame);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 1);
}

// After 0.1 s the smoothed value must have covered between 0.2 and 0.4 of the way, and after 0.4 s
// the whole of it, while the raw value is there in the first frame.
TEST(InputAxes, KeyboardAxisIsRawAtOnceAndSmoothOverTime) {
  Engine engine;
  Time::SetTimeScale(0);  // smoothing counts real time: it works in a paused menu
  Input::SetKey(KeyCode::D, true);
  engine.Step(0.1);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1);
  EXPECT_GT(Input::GetAxis("Horizontal"), 0.2f);
  EXPECT_LT(Input::GetAxis("Horizontal"), 0.4f);
  for (int i = 0; i < 3; ++i) engine.Step(0.1);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1);
  // Reversing starts from rest instead of gliding back through it.
  Input::SetKey(KeyCode::D, false);
  // The left direction comes from an arrow key and the right one from a letter, so both sets of
  // keys feed the one axis.
  Input::SetKey(KeyCode::LeftArrow, true);
  engine.Step(0.1);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1);
  // At the pace measured above, gliding back from 1 would still read 0.6 or more after this step,
  // so a negative value proves the fresh start.
  EXPECT_LT(Input::GetAxis("Horizontal"), -0.2f);
  // Both directions held cancel out.
  Input::SetKey(KeyCode::D, true);
  engine.Step(0.1);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0);
}

TEST(InputAxes, ResetReleasesEverything) {
  Engine engine;
  Input::SetKey(KeyCode::W, true);
  Input::SetAxis("Horizontal", 1);
  Input::FeedDrag({50, 50});
  engine.Step(kFrame);
  // Unlike SetKey, the reset takes effect at once: the readings are clear before another frame
  // runs. The Step further down shows that the held key does not come back.
  Input::ResetInputAxes();
  EXPECT_FALSE(Input::GetKey(KeyCode::W));
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0);
  engine.Step(kFrame);
  EXPECT_FALSE(Input::GetKey(KeyCode::W));
}

// ---- Named buttons held by an on-screen control ----

// An on-screen button and the button's key together: down with the first, up with the last.
TEST(InputOnScreenButtons, HoldANamedButtonAlongsideItsKeys) {
  Engine engine;
  // SetButton returns whether the name is a known button, so a misspelt name would stop the test
  // here.
  ASSERT_TRUE(Input::SetButton("Jump", true));
  engine.Step(kFrame);
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  Input::SetKey(KeyCode::Space, true);
  engine.Step(kFrame);
  EXPECT_TRUE(Input::GetButton("Jump"));
  EXPECT_FALSE(Input::GetButtonDown("Jump")) << "already held on screen";
  // From here the Space key alone holds the button. The edges are taken from both sources
  // together, so letting go of one of them makes no up.
  Input::SetButton("Jump", false);
  engine.Step(kFrame);
  EXPECT_TRUE(Input::GetButton("Jump")) << "the key still holds it";
  EXPECT_FALSE(Input::GetButtonUp("Jump"));
  Input::SetKey(KeyCode::Space, false);
  engine.Step(kFrame);
  EXPECT_TRUE(Input::GetButtonUp("Jump"));
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

// The button follows the same rule as a key: the release waits a frame so that the press can be
// seen. Holding Fire1 on screen must not pass for a press of its key, or code that reads the mouse
// would react as well.
TEST(InputOnScreenButtons, APressAndReleaseBeforeAFrameIsATap) {
  Engine engine;
  Input::SetButton("Fire1", true);
  Input::SetButton("Fire1", false);
  engine.Step(kFrame);
  EXPECT_TRUE(Input::GetButtonDown("Fire1"));
  EXPECT_FALSE(Input::GetKey(KeyCode::Mouse0)) << "the button's key is not pressed";
  engine.Step(kFrame);
  EXPECT_TRUE(Input::GetButtonUp("Fire1"));
  engine.Step(kFrame);
  EXPECT_FALSE(Input::GetButton("Fire1"));
}

// A refused name leaves nothing behind and simply reads as not held. ResetInputAxes lets go of
// on-screen buttons too, which ReleaseDevices further down does not.
TEST(InputOnScreenButtons, UnknownNamesAreRefusedAndResetLetsGo) {
  Engine engine;
  EXPECT_FALSE(Input::SetButton("Fly", true));
  Input::SetButton("Use", true);
  engine.Step(kFrame);
  ASSERT_TRUE(Input::GetButton("Use"));
  Input::ResetInputAxes();
  engine.Step(kFrame);
  EXPECT_FALSE(Input::GetButton("Use"));
  EXPECT_FALSE(Input::GetButton("Fly"));
}

// ---- A gamepad ----

// Its buttons are keys the named buttons list beside the keyboard's: the
// game reads "Jump" however it was pressed, and the menus read Submit.
TEST(InputGamepad, PadButtonsHoldTheNamedButtonsTheyAreListedFor) {
  // The list holds the complete set of buttons for the pad key: names outside it are expected to
  // stay up.
  struct Case {
    KeyCode pad;
    std::vector<const char*> held;
  };
  const Case cases[] = {
      {KeyCode::PadA, {"Jump", "Submit"}},          {KeyCode::PadB, {"Crouch", "Cancel"}},
      {KeyCode::PadX, {"Fire1"}},                   {KeyCode::PadRightTrigger, {"Fire1"}},
      {KeyCode::PadY, {"Fire2"}},                   {KeyCode::PadStart, {"Pause"}},
      {KeyCode::PadRightShoulder, {"LockOn"}},      {KeyCode::PadLeftShoulder, {"Use"}},
      {KeyCode::PadLeftStick, {"Run"}},             {KeyCode::PadLeftTrigger, {"Zoom"}},
      {KeyCode::PadRight, {"NextWeapon"}},          {KeyCode::PadLeft, {"PreviousWeapon"}},
  };
  // A button named in the table above must be listed here as well, since only these names are
  // looked at.
  const char* all[] = {"Jump", "Submit", "Crouch", "Cancel", "Fire1", "Fire2", "Pause", "LockOn",
                       "Use", "Run", "Zoom", "NextWeapon", "PreviousWeapon"};
  Engine engine;
  for (const Case& c : cases) {
    SCOPED_TRACE(KeyCodeName(c.pad));
    Input::SetKey(c.pad, true);
    engine.Step(kFrame);
    for (const char* name : all) {
      // Compared as text through string_view, because equal literals need not have equal
      // addresses.
      const bool expected = std::find_if(c.held.begin(), c.held.end(), [&](const char* held) {
                              return std::string_view(held) == name;
                            }) != c.held.end();
      EXPECT_EQ(Input::GetButtonDown(name), expected) << name;
    }
    // Without the release and the frame after it, the next case could find its button already
    // held. PadX and PadRightTrigger both give Fire1, and the second would then show no down.
    Input::SetKey(c.pad, false);
    engine.Step(kFrame);
  }
}

// The raw stick position and the reading expected from it, where 1 is a full push.
struct StickCase {
  const char* what;
  Vector2 raw;
  Vector2 read;
};

class InputSticks : public ::testing::TestWithParam<StickCase> {};

// The dead zone is rest, and beyond it the reading starts again from 0.
TEST_P(InputSticks, TheDeadZoneIsTakenOffAndTheRestStretched) {
  // One axis is read smoothed and the other raw, both after a single frame: a stick's value
  // arrives at once, without the gradual rise that keys get.
  Engine engine;
  Input::SetStick(Input::kMoveStick, GetParam().raw);
  engine.Step(kFrame);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), GetParam().read.x, 1e-4);
  EXPECT_NEAR(Input::GetAxisRaw("Vertical"), GetParam().read.y, 1e-4);
}

// The dead zone is 0.2 of the stick's length, so 0.6 reads (0.6 - 0.2) / (1 - 0.2) = 0.5. It
// applies to the length and not to each axis: {0.6, -0.8} has length 1 and passes unchanged, while
// {0.15, -0.1} is about 0.18 long and counts as rest. {1, 1} is about 1.41 long and is cut back to
// 1, or 0.7071 on each axis. One NaN makes the whole reading 0, including its good half.
INSTANTIATE_TEST_SUITE_P(
    Readings, InputSticks,
    ::testing::Values(StickCase{"at rest", {0, 0}, {0, 0}}, StickCase{"a worn stick's drift", {0.15f, -0.1f}, {0, 0}},
                      StickCase{"on the dead zone's edge", {0.2f, 0}, {0, 0}},
                      StickCase{"half-way along the rest", {0.6f, 0}, {0.5f, 0}},
                      StickCase{"all the way forward", {0, 1}, {0, 1}},
                      StickCase{"all the way on a slant", {0.6f, -0.8f}, {0.6f, -0.8f}},
                      StickCase{"a corner past the circle", {1, 1}, {0.7071f, 0.7071f}},
                      StickCase{"a broken reading", {std::nanf(""), 1}, {0, 0}}),
    [](const auto& info) {
      // gtest accepts only letters, digits and underscores in a test name, so spaces and
      // apostrophes become underscores. The names must still differ afterwards.
      std::string name = info.param.what;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

TEST(InputGamepad, TheMoveStickAddsToTheKeysAndTheLookStickTurnsByTheFramesLength) {
  Engine engine;
  Input::SetStick(Input::kMoveStick, {1, 0});
  Input::SetKey(KeyCode::W, true);
  Input::SetStick(Input::kLookStick, {1, -1});
  engine.Step(kFrame);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 1) << "the W key";
  // The stick gives a speed, so its turn is speed times frame length. {1, -1} is first cut to
  // length 1, which leaves 0.7071 on each axis.
  const float perFrame = InputSystem::kLookStickUnitsPerSecond * static_cast<float>(kFrame) * 0.70710677f;
  EXPECT_NEAR(Input::GetAxis("Mouse X"), perFrame, 1e-4);
  EXPECT_NEAR(Input::GetAxis("Mouse Y"), -perFrame, 1e-4);
  engine.Step(2 * kFrame);
  EXPECT_NEAR(Input::GetAxis("Mouse X"), 2 * perFrame, 1e-4) << "a frame twice as long turns twice as far";
  Input::SetStick(Input::kLookStick, {});
  engine.Step(kFrame);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0);
}

// The window losing the focus lets go of what the devices held, not of what a finger holds on screen.
TEST(InputGamepad, ReleasingTheDevicesLeavesTheOnScreenControls) {
  Engine engine;
  Input::SetKey(KeyCode::PadA, true);
  Input::SetKey(KeyCode::W, true);
  Input::SetMouseButton(0, true);
  Input::SetStick(Input::kMoveStick, {1, 0});
  Input::SetButton("Use", true);
  Input::SetAxis("Vertical", 0.5f);
  engine.Step(kFrame);
  // Takes keys, mouse buttons, pad buttons and sticks together. What was set through SetButton or
  // SetAxis has its own hold and must survive.
  Input::ReleaseDevices();
  engine.Step(kFrame);
  EXPECT_FALSE(Input::GetButton("Jump"));
  EXPECT_FALSE(Input::GetKey(KeyCode::W));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0);
  EXPECT_TRUE(Input::GetButton("Use"));
  // Exactly 0.5 also shows that the W key's share of this axis is gone.
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.5f);
}

// ---- Rebinding ----

TEST(InputRebinding, ANewFirstKeyKeepsTheSecondAndTheDefaultsStay) {
  Engine engine;
  // The second argument picks the direction of the axis whose key is replaced; 0 is no direction
  // and is refused below. Each direction has a first and a second key, and only the first one
  // changes.
  ASSERT_TRUE(Input::SetAxisKey("Vertical", 1, KeyCode::I));
  ASSERT_TRUE(Input::SetButtonKey("Run", KeyCode::K));
  EXPECT_FALSE(Input::SetButtonKey("Fly", KeyCode::K));
  EXPECT_FALSE(Input::SetAxisKey("Vertical", 0, KeyCode::K));
  Input::SetKey(KeyCode::W, true);
  engine.Step(kFrame);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 0) << "W walks no more";
  Input::SetKey(KeyCode::W, false);
  Input::SetKey(KeyCode::I, true);
  Input::SetKey(KeyCode::RightShift, true);
  engine.Step(kFrame);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 1);
  EXPECT_TRUE(Input::GetButton("Run")) << "the right shift key is still the second";
  Input::SetKey(KeyCode::I, false);
  Input::SetKey(KeyCode::UpArrow, true);
  engine.Step(kFrame);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 1) << "the arrow stays";
  // The key in use and its default are kept apart, so a menu can still show or restore W after the
  // change to I. An unknown button answers None.
  EXPECT_EQ(Input::AxisKey("Vertical", 1), KeyCode::I);
  EXPECT_EQ(Input::DefaultAxisKey("Vertical", 1), KeyCode::W);
  EXPECT_EQ(Input::ButtonKey("Run"), KeyCode::K);
  EXPECT_EQ(Input::DefaultButtonKey("Run"), KeyCode::LeftShift);
  EXPECT_EQ(Input::ButtonKey("Fly"), KeyCode::None);
}

TEST(InputRebinding, TheFirstKeyDownIsAKeyboardKeyOnly) {
  Engine engine;
  engine.Step(kFrame);
  EXPECT_EQ(Input::FirstKeyDown(), KeyCode::None);
  Input::SetMouseButton(0, true);
  Input::SetKey(KeyCode::PadA, true);
  // The mouse button and the pad button go down in this very frame, yet neither is reported. They
  // stay held through the later frames, so they must not hide the semicolon either.
  engine.Step(kFrame);
  EXPECT_EQ(Input::FirstKeyDown(), KeyCode::None);
  Input::SetKey(KeyCode::Semicolon, true);
  engine.Step(kFrame);
  EXPECT_EQ(Input::FirstKeyDown(), KeyCode::Semicolon);
  engine.Step(kFrame);
  EXPECT_EQ(Input::FirstKeyDown(), KeyCode::None) << "held, not gone down again";
}

TEST(InputRebinding, KeysAreLabelledAsTheHostSaysElseByTheirName) {
  Engine engine;
  EXPECT_EQ(Input::KeyLabel(KeyCode::W), "w");
  // The host declines a key by returning an empty string, and the label then falls back to the
  // key's own name. No frame is run: labels are not part of the input state.
  Input::SetKeyLabeler([](KeyCode key) { return key == KeyCode::W ? std::string("Z") : std::string(); });
  EXPECT_EQ(Input::KeyLabel(KeyCode::W), "Z");
  EXPECT_EQ(Input::KeyLabel(KeyCode::Space), "space") << "what the host cannot name keeps its own name";
}

// ---- Script commands ----

class InputScript : public ::testing::Test {
 protected:
  // Looks up the command by the line's first word and runs it on the fixture's engine. The text
  // must hold at least one word, because words[0] is read unchecked. An unknown command returns
  // false and leaves the error untouched.
  bool Run(const std::string& text, std::string* error = nullptr) {
    ScriptLine line = ScriptLine::Parse(text);
    const ScriptCommands::Entry* command = ScriptCommands::Find(line.words[0]);
    if (!command) return false;
    std::string ignored;
    return command->run(context_, line, error ? error : &ignored);
  }

  Engine engine_;
  std::ostringstream out_;
  // Declared after the engine and the stream it is built from. The callback lets a command run
  // frames itself, on the same engine and with the same frame length as the tests.
  ScriptContext context_{engine_, out_, kFrame, [this](int frames) {
                           for (int i = 0; i < frames; ++i) engine_.Step(kFrame);
                         }};
};

// The command only feeds the key, so a Step has to follow before anything reads differently. A key
// name with a space needs quotes, while the joined spelling does not.
TEST_F(InputScript, KeyTapIsDownForOneFrame) {
  ASSERT_TRUE(Run("key g tap"));
  engine_.Step(kFrame);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::G));
  engine_.Step(kFrame);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::G));
  ASSERT_TRUE(Run("key \"left shift\" down"));
  engine_.Step(kFrame);
  EXPECT_TRUE(Input::GetKey(KeyCode::LeftShift));
  ASSERT_TRUE(Run("key LeftShift up"));
  engine_.Step(kFrame);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftShift));
}

TEST_F(InputScript, AxisNamesMayHaveSpaces) {
  // Without quotes the last word is the value and the words before it form the name. An axis set
  // this way is not scaled as a drag is, so -2 reads back as -2.
  ASSERT_TRUE(Run("axis Mouse ScrollWheel 0.5"));
  ASSERT_TRUE(Run("axis \"Mouse X\" -2"));
  ASSERT_TRUE(Run("axis Vertical 1"));
  engine_.Step(kFrame);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.5f);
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
  // Only a part of each message is compared, so its other words may change. "1x" begins with a
  // number but must be refused as a whole.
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
