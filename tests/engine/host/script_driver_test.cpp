/*
 * Feeds single script lines to a ScriptDriver and checks whether the line held, the reason given
 * for a refusal and what it did to the engine's clock. RunLine returns the verdict and writes the
 * reason through its second argument, so the table compares both. The step test reads the engine's
 * time after its lines, so there their order matters.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/core/engine.h"
#include "engine/host/script_driver.h"

namespace torvu {
namespace {

struct ScriptLineCase {
  const char* line;
  bool holds;
  const char* error;  // the reason, when it does not hold
};

class ScriptLines : public ::testing::TestWithParam<ScriptLineCase> {
 protected:
  Engine engine;
  std::ostringstream out;
  std::ostringstream err;
  // Declared last because members are constructed in order and the driver is built from the three
  // above it.
  ScriptDriver driver{engine, out, err, 1.0 / 60};
};

TEST_P(ScriptLines, OddLinesHoldOrFailWithAReason) {
  const auto& c = GetParam();
  std::string error;
  EXPECT_EQ(driver.RunLine(c.line, &error), c.holds);
  EXPECT_EQ(error, c.error);
  EXPECT_EQ(engine.time().frameCount, 0u) << "none of them runs a frame";
}

// Each row gets a fresh engine and driver, so "move 15 25 2" holds although no press came before
// it. 18446744073709551616 is 2^64, one more than an unsigned 64-bit number can hold, and must be
// refused rather than wrap to 0. "1e10" and "-1" get different reasons, since the first is a
// number of frames but too large a one.
INSTANTIATE_TEST_SUITE_P(
    Table, ScriptLines,
    ::testing::Values(ScriptLineCase{"\v\f", true, ""}, ScriptLineCase{"  # a comment", true, ""},
                      ScriptLineCase{"expect-fail \"\"", false, "usage: expect-fail COMMAND ..."},
                      ScriptLineCase{"expect-fail \"  \"", false, "usage: expect-fail COMMAND ..."},
                      ScriptLineCase{"frames 1e10", false, "'1e10' is more frames than a run can wait"},
                      ScriptLineCase{"wait 1e300", false, "'1e300' seconds is longer than a run can wait"},
                      ScriptLineCase{"frames -1", false, "'-1' is not a number of frames"},
                      ScriptLineCase{"press 10 20 10", false, "'10' is not a pointer: 0 to 9"},
                      ScriptLineCase{"press 10 20 1 2", false, "too many words: press 10 20 1 2"},
                      ScriptLineCase{"press 10 inf", false, "'inf' is not a pointer: 0 to 9"},
                      ScriptLineCase{"press Nowhere", false, "no object at 'Nowhere'"},
                      ScriptLineCase{"release 3", false, "pointer 3 is not down"},
                      ScriptLineCase{"move 5 x", false, "move needs X and Y in canvas units"},
                      ScriptLineCase{"press 10 20 2", true, ""},
                      ScriptLineCase{"move 15 25 2", true, ""},
                      ScriptLineCase{"release 1 2 3 4", false, "too many words: release 1 2 3 4"},
                      ScriptLineCase{"step -0.5", false, "'-0.5' is not a number of seconds"},
                      ScriptLineCase{"step 0.5s", false, "'0.5s' is not a number of seconds"},
                      ScriptLineCase{"step nan", false, "'nan' is not a number of seconds"},
                      ScriptLineCase{"seed -1", false, "seed needs a whole number, not '-1'"},
                      ScriptLineCase{"seed 18446744073709551616", false,
                                     "seed needs a whole number, not '18446744073709551616'"},
                      ScriptLineCase{"clock at 12.5", false, "clock at takes whole seconds since 1970, not '12.5'"}));

// A recorded frame replays with its own length to the last bit, and a long
// one is clamped as the window clamped it: the game's time moves by the
// clamp, the real time by the whole frame.
TEST(ScriptStep, AFrameHasTheLengthWrittenAndTheWindowsClamp) {
  Engine engine;
  std::ostringstream out, err;
  ScriptDriver driver{engine, out, err, 1.0 / 60};
  std::string error;
  ASSERT_TRUE(driver.RunLine("step 0.0123456789", &error)) << error;
  // Compared exactly: the written digits must reach the clock as the same double.
  EXPECT_EQ(engine.time().unscaledDeltaTime, 0.0123456789);
  EXPECT_EQ(engine.time().deltaTime, 0.0123456789);
  ASSERT_TRUE(driver.RunLine("step 0.5", &error)) << error;
  EXPECT_EQ(engine.time().unscaledDeltaTime, 0.5);
  // 0.5 s is longer than the clamp, so the two deltas part here, while the short step above left
  // them equal.
  EXPECT_EQ(engine.time().deltaTime, engine.time().maximumDeltaTime);
  EXPECT_EQ(engine.time().frameCount, 2u);
  ASSERT_TRUE(driver.RunLine("frames 1", &error)) << error;
  ASSERT_TRUE(driver.RunLine("wait 0.5", &error)) << error;
  // Read after a clamped step and both ways of waiting, so a clamp that the step left switched on
  // would show here.
  EXPECT_FALSE(engine.time().clampFrames) << "the script's own frames are never clamped";
}

}  // namespace
}  // namespace torvu
