/*
 * Feeds unusual script lines to a ScriptDriver and compares both the result and the exact error
 * text. Blank and comment lines succeed with no error, while empty commands and impossible waits
 * are refused before a frame runs.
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
  // Declared last because it is built from the engine and both streams, and members are
  // constructed in declaration order.
  ScriptDriver driver{engine, out, err, 1.0 / 60};
};

TEST_P(ScriptLines, OddLinesHoldOrFailWithAReason) {
  const auto& c = GetParam();
  std::string error;
  EXPECT_EQ(driver.RunLine(c.line, &error), c.holds);
  EXPECT_EQ(error, c.error);
  // Huge counts must be rejected up front; running frames until some limit was reached would leave
  // this above zero.
  EXPECT_EQ(engine.time().frameCount, 0u) << "none of them runs a frame";
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScriptLines,
    ::testing::Values(ScriptLineCase{"\v\f", true, ""}, ScriptLineCase{"  # a comment", true, ""},
                      ScriptLineCase{"expect-fail \"\"", false, "usage: expect-fail COMMAND ..."},
                      ScriptLineCase{"expect-fail \"  \"", false, "usage: expect-fail COMMAND ..."},
                      ScriptLineCase{"frames 1e10", false, "'1e10' is more frames than a run can wait"},
                      ScriptLineCase{"wait 1e300", false, "'1e300' seconds is longer than a run can wait"},
                      ScriptLineCase{"frames -1", false, "'-1' is not a number of frames"}));

}  // namespace
}  // namespace torvu
