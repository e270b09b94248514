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
  ScriptDriver driver{engine, out, err, 1.0 / 60};
};

TEST_P(ScriptLines, OddLinesHoldOrFailWithAReason) {
  const auto& c = GetParam();
  std::string error;
  EXPECT_EQ(driver.RunLine(c.line, &error), c.holds);
  EXPECT_EQ(error, c.error);
  EXPECT_EQ(engine.time().frameCount, 0u) << "none of them runs a frame";
}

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
                      ScriptLineCase{"move 15 25 2", true, ""}));

}  // namespace
}  // namespace torvu
