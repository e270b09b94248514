#include "engine/host/headless_host.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/data_folder.h"
#include "tests/engine/platform/temp_folder.h"

namespace torvu {
namespace {

// A game killed between writing its saved game and renaming it left the
// temporary file behind for good.
TEST(HeadlessHostStart, RemovesTheTemporaryFileOfAKilledGame) {
  testing::TempFolder folder;
  const pid_t killed = ::fork();
  if (killed == 0) ::_exit(0);
  ::waitpid(killed, nullptr, 0);
  const std::string leftOver = ".GameState.Gd.tmp-" + std::to_string(killed) + "-0";
  ASSERT_TRUE(DataFolder::WriteFileAtomic(folder / leftOver, "half a saved game"));
  ASSERT_TRUE(DataFolder::WriteFileAtomic(folder / "GameState.Gd", "the saved game"));
  std::vector<std::string> logged;
  Log::SetSink([&](LogLevel, std::string_view line) { logged.emplace_back(line); });

  HostOptions options;
  options.dataDir = folder.path();
  std::string error;
  ASSERT_TRUE(PreparePlatform(options, &error)) << error;
  Log::SetSink({});
  Log::Close();
  DataFolder::ResetForTests();

  EXPECT_EQ(folder.FileNames(), (std::vector<std::string>{"GameState.Gd", "torvu.lock", "torvu.log"}));
  EXPECT_EQ(DataFolder::ReadFile(folder / "GameState.Gd"), "the saved game");
  EXPECT_TRUE(std::any_of(logged.begin(), logged.end(),
                          [&](const std::string& line) { return line.find(leftOver) != std::string::npos; }))
      << "the log names the file removed";
}

struct RunStarts {
  int count = 0;
};

// The program's run-start hook (the game's rules) goes into every run the
// host starts, once.
TEST(HeadlessHostStart, HandsEachRunToTheProgramsRunStart) {
  testing::TempFolder folder;  // outlives the engines, which store at quit
  ASSERT_TRUE(DataFolder::SetPath(folder.path()));
  HostOptions options;
  options.firstScene.clear();
  options.startRun = [](Engine& engine) { ++engine.runValues().Get<RunStarts>().count; };
  for (int run = 0; run < 2; ++run) {
    Engine engine;
    StartGame(engine, options);
    EXPECT_EQ(RunValue<RunStarts>().count, 1);
  }
  Log::SetSink({});  // the host kept the log's errors for the script
  DataFolder::ResetForTests();
}

// A game running on the folder holds it: a second start says so, stores
// nothing and reads nothing, and only the log gains the line.
TEST(HeadlessHostStart, RefusesAFolderAnotherGameUses) {
  testing::TempFolder folder;
  ASSERT_TRUE(DataFolder::WriteFileAtomic(folder / "GameState.Gd", "the saved game"));
  int ready[2], done[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(done), 0);
  const pid_t running = ::fork();
  if (running == 0) {
    const bool locked = DataFolder::SetPath(folder.path()) && DataFolder::Lock();
    char signal = locked ? 'y' : 'n';
    [[maybe_unused]] ssize_t io = ::write(ready[1], &signal, 1);
    io = ::read(done[0], &signal, 1);  // holds the folder until told
    ::_exit(0);
  }
  char signal = 0;
  ASSERT_EQ(::read(ready[0], &signal, 1), 1);
  ASSERT_EQ(signal, 'y');

  HostOptions options;
  options.dataDir = folder.path();
  std::string error;
  EXPECT_FALSE(PreparePlatform(options, &error));
  Log::Close();
  DataFolder::ResetForTests();
  EXPECT_NE(error.find("is in use by another torvu"), std::string::npos) << error;
  EXPECT_EQ(DataFolder::ReadFile(folder / "GameState.Gd"), "the saved game");
  const auto log = DataFolder::ReadFile(folder / "torvu.log");
  ASSERT_TRUE(log);
  EXPECT_NE(log->find(error), std::string::npos);
  EXPECT_EQ(std::count(log->begin(), log->end(), '\n'), 1);

  [[maybe_unused]] const ssize_t io = ::write(done[1], "x", 1);
  ::waitpid(running, nullptr, 0);
  for (int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);
}

}  // namespace
}  // namespace torvu
