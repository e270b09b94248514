// Every module adds its own script commands; with the whole game linked, no
// two may share a name, or one would silently hide the other.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/script/script_commands.h"

namespace torvu {
namespace {

TEST(ScriptCommandNames, EveryCommandOfTheGameHasANameOfItsOwn) {
  std::map<std::string, int> uses;
  for (const ScriptCommands::Entry& entry : ScriptCommands::All()) ++uses[entry.name];
  for (const auto& [name, count] : uses) EXPECT_EQ(count, 1) << "script command '" << name << "' is registered " << count << " times";
}

TEST(ScriptCommandNames, EveryDumpSectionHasANameOfItsOwn) {
  std::map<std::string, int> uses;
  for (const ScriptDumpSections::Entry& entry : ScriptDumpSections::All()) ++uses[entry.name];
  for (const auto& [name, count] : uses) EXPECT_EQ(count, 1) << "dump section '" << name << "' is registered " << count << " times";
}

}  // namespace
}  // namespace torvu
