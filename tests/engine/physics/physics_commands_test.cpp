/*
 * Runs script commands by their text against a small world and compares the exact output or error.
 * Run parses the line, looks up the command by its first word and calls it with a context whose
 * output goes to a string stream.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/script/script_commands.h"
#include "tests/engine/physics/physics_fixture.h"

namespace torvu {
namespace {

class PhysicsScript : public testing::PhysicsWorld, public ::testing::Test {
 protected:
  PhysicsScript() {
    Box("Wall", {0, 1, 5}, {4, 2, 1});
    Object("Gate", {0, 0, 10});
  }
  // The command's output, or "failed: reason".
  std::string Run(const std::string& text) {
    const ScriptLine line = ScriptLine::Parse(text);
    // The text must hold at least one word, since the first is read without a check.
    const ScriptCommands::Entry* command = ScriptCommands::Find(line.words[0]);
    if (!command) return "no such command";
    // The stream is shared by all commands of a test, so it is emptied to keep earlier output out
    // of this result.
    out.str("");
    std::string error;
    if (!command->run(context, line, &error)) return "failed: " + error;
    return out.str();
  }

  std::ostringstream out;
  // Holds on to the stream above, which therefore has to be declared first.
  ScriptContext context{engine, out, 1.0 / 60, [](int) {}};
};

TEST_F(PhysicsScript, RaycastPrintsWhatItHitsAndHowFar) {
  EXPECT_EQ(Run("raycast 0 1 0 0 0 1"), "hit Wall 4.50\n");
  EXPECT_EQ(Run("raycast 0 1 0 0 0 1 4"), "hit none\n");
  EXPECT_EQ(Run("raycast 0 1 0 0 0 -1"), "hit none\n");
  EXPECT_EQ(Run("raycast 0 1 zero 0 0 1"), "failed: 'zero' is not a number");
}

TEST_F(PhysicsScript, ExpectNearComparesTheDistanceBetweenTwoObjects) {
  // Wall at (0, 1, 5) and Gate at (0, 0, 10) are the square root of 26 apart, about 5.099. That is
  // within 5.1 and prints as 5.10. Gate has no collider, so the distance is taken between the
  // objects.
  EXPECT_EQ(Run("expect-near Wall Gate 5.1"), "");
  EXPECT_EQ(Run("expect-near Wall Gate 4.5"), "failed: Wall and Gate are 5.10 apart, more than 4.50");
  EXPECT_NE(Run("expect-near Wall Nobody 100").find("failed: "), std::string::npos);
}

}  // namespace
}  // namespace torvu
