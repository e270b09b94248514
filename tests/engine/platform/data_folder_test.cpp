/*
 * Checks how DataFolder picks its folder, reads and replaces files, sets damaged ones aside,
 * clears leftovers and locks the folder between processes. Most tests work in a temporary folder
 * owned by the fixture and pass full paths, so they need no SetPath first. The chosen path and the
 * lock are process-wide state, which TearDown resets. Forked children serve where a second process
 * is needed: a writer killed at work, an id whose process has ended, and a rival for the lock.
 * Failed calls are judged by their error text, which has to name the path concerned.
 */
#include "engine/platform/data_folder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/engine/platform/temp_folder.h"

namespace torvu {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Locate takes the three settings as arguments, so the cases leave the real environment alone. For
// the last two, null means unset and an empty value counts the same.
TEST(DataFolderLocateTest, OverrideThenXdgDataHomeThenHome) {
  const fs::path cwd = fs::current_path();
  struct Case {
    const char* override;
    const char* xdg;
    const char* home;
    std::optional<fs::path> expected;
  };
  // The override is taken as the folder itself, while the other two get a suffix. A relative
  // override is resolved against the current folder and tidied, so "saves/../data" becomes
  // cwd/data; a relative XDG path is passed over in favour of home.
  const Case cases[] = {
      {"/srv/torvu", "/xdg", "/home/p", fs::path("/srv/torvu")},
      {"/srv/torvu/", nullptr, nullptr, fs::path("/srv/torvu")},
      {"saves/../data", nullptr, nullptr, cwd / "data"},
      {"", "/xdg", "/home/p", fs::path("/xdg/torvu")},
      {"", "/xdg/", "/home/p", fs::path("/xdg/torvu")},
      {"", "relative/xdg", "/home/p", fs::path("/home/p/.local/share/torvu")},
      {"", "", "/home/p/", fs::path("/home/p/.local/share/torvu")},
      {"", nullptr, "/home/p", fs::path("/home/p/.local/share/torvu")},
      {"", nullptr, nullptr, std::nullopt},
      {"", "relative/xdg", "", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.override) + " | " + (c.xdg ? c.xdg : "(unset)") + " | " + (c.home ? c.home : "(unset)"));
    EXPECT_EQ(DataFolder::Locate(c.override, c.xdg, c.home), c.expected);
  }
}

class DataFolderTest : public ::testing::Test {
 protected:
  // The path and the lock would otherwise carry over into the next test. The temporary folder, a
  // member, is destroyed only after this has run.
  void TearDown() override { DataFolder::ResetForTests(); }

  testing::TempFolder folder_;
};

TEST_F(DataFolderTest, SetPathCreatesTheFolderAndFilesLieDirectlyInside) {
  const fs::path nested = folder_ / "a" / "b" / "torvu";
  // Given with a trailing slash that Path() must drop, or the "/GameState.Gd" joined on below
  // would follow a second one.
  ASSERT_TRUE(DataFolder::SetPath(nested.string() + "/"));
  EXPECT_TRUE(fs::is_directory(nested));
  EXPECT_EQ(DataFolder::Path(), nested);
  EXPECT_EQ(DataFolder::Path().string() + "/GameState.Gd", (nested / "GameState.Gd").string());
  EXPECT_EQ(DataFolder::File("prefs.sqlite"), nested / "prefs.sqlite");
}

TEST_F(DataFolderTest, SetPathOnAFileFailsNamingIt) {
  const fs::path file = folder_ / "taken";
  ASSERT_TRUE(DataFolder::WriteFileAtomic(file, "x"));
  std::string error;
  EXPECT_FALSE(DataFolder::SetPath(file, &error));
  EXPECT_TRUE(Contains(error, file.string())) << error;
}

TEST_F(DataFolderTest, ReadsBackWhatWasWrittenByteForByte) {
  // The s suffix keeps the whole literal; without it the string would end at its first byte, a
  // NUL.
  const std::string contents[] = {"", "GameState", "\0\x01\xff binary\0"s, std::string(300000, 'z')};
  for (const auto& bytes : contents) {
    ASSERT_TRUE(DataFolder::WriteFileAtomic(folder_ / "file", bytes));
    EXPECT_EQ(DataFolder::ReadFile(folder_ / "file"), bytes);
  }
  // FileNames lists hidden names too, so a leftover temporary file, whose name starts with a dot,
  // would show here.
  EXPECT_EQ(folder_.FileNames(), std::vector<std::string>{"file"}) << "no temporary file is left behind";
}

TEST_F(DataFolderTest, ReadFailuresNameTheFileAndTheReason) {
  struct Case {
    fs::path file;
    const char* reason;
  };
  const Case cases[] = {{folder_ / "missing", "No such file or directory"}, {folder_.path(), "Is a directory"}};
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(DataFolder::ReadFile(c.file, &error), std::nullopt);
    EXPECT_TRUE(Contains(error, c.file.string()) && Contains(error, c.reason)) << error;
  }
}

// Only a regular file is read, and only up to the size the caller allows.
TEST_F(DataFolderTest, ReadFileRefusesWhatIsNotAFileOfTheAllowedSize) {
  // Opening a FIFO to read normally blocks until a writer comes, and none does here, so a plain
  // open would hang the test.
  ASSERT_EQ(::mkfifo((folder_ / "fifo").c_str(), 0644), 0);
  // The link is followed: the reason expected below names the device behind it, which would supply
  // bytes without end.
  fs::create_symlink("/dev/zero", folder_ / "endless");
  // One byte over the limit here and exactly at it on the next line: the limit itself is still
  // allowed.
  ASSERT_TRUE(DataFolder::WriteFileAtomic(folder_ / "large", std::string(1025, 'x')));
  ASSERT_TRUE(DataFolder::WriteFileAtomic(folder_ / "fits", std::string(1024, 'x')));
  struct Case {
    const char* name;
    const char* reason;  // nullptr: read whole
  };
  const Case cases[] = {{"fifo", "not a regular file (a FIFO)"},
                        {"endless", "not a regular file (a character device)"},
                        {"large", "larger than 1024 bytes"},
                        {"fits", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    const auto bytes = DataFolder::ReadFile(folder_ / c.name, &error, 1024);
    if (!c.reason) {
      EXPECT_EQ(bytes, std::string(1024, 'x'));
      continue;
    }
    EXPECT_EQ(bytes, std::nullopt);
    EXPECT_TRUE(Contains(error, (folder_ / c.name).string()) && Contains(error, c.reason)) << error;
  }
}

TEST_F(DataFolderTest, AFailedWriteLeavesTheTargetAndNoTemporaryFile) {
  fs::create_directory(folder_ / "target-is-a-folder");
  ASSERT_TRUE(DataFolder::WriteFileAtomic(folder_ / "target-is-a-folder" / "inside", "kept"));
  struct Case {
    fs::path file;
    const char* reason;
  };
  const Case cases[] = {{folder_ / "target-is-a-folder", "Is a directory"},
                        {folder_ / "missing-folder" / "file", "No such file or directory"}};
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(DataFolder::WriteFileAtomic(c.file, "new", &error));
    EXPECT_TRUE(Contains(error, c.file.string()) && Contains(error, c.reason)) << error;
  }
  EXPECT_EQ(folder_.FileNames(), std::vector<std::string>{"target-is-a-folder"});
  EXPECT_EQ(DataFolder::ReadFile(folder_ / "target-is-a-folder" / "inside"), "kept");
}

// Killed while replacing a file again and again: the file always holds one
// whole version.
TEST_F(DataFolderTest, AKilledWriterLeavesTheOldOrTheNewFile) {
  const fs::path file = folder_ / "GameState.Gd";
  // The versions differ in both letter and length, so a cut-off or mixed file equals neither.
  const std::string versions[] = {std::string(1 << 20, 'a'), std::string(1 << 19, 'b')};
  ASSERT_TRUE(DataFolder::WriteFileAtomic(file, versions[0]));
  // The kill comes after about 3, 8, 13 and 18 ms, to catch the writer at different points.
  for (int run = 0; run < 4; ++run) {
    const pid_t process = ::fork();
    if (process == 0) {
      // The child never leaves this loop, so it cannot run on into the rest of the test; the
      // signal ends it.
      for (int i = 1;; ++i) DataFolder::WriteFileAtomic(file, versions[i % 2]);
    }
    ::usleep(static_cast<useconds_t>(3000 + run * 5000));
    ::kill(process, SIGKILL);
    ::waitpid(process, nullptr, 0);
    const auto read = DataFolder::ReadFile(file);
    ASSERT_TRUE(read == versions[0] || read == versions[1]) << "size " << (read ? read->size() : 0);
  }
}

TEST_F(DataFolderTest, SetAsideKeepsEveryDamagedCopy) {
  const fs::path file = folder_ / "GameState.Gd";
  std::vector<fs::path> asides;
  // The same name is set aside three times in a row, so each copy needs a name of its own or it
  // would replace an earlier one.
  for (const char* content : {"first damage", "second damage", "third damage"}) {
    ASSERT_TRUE(DataFolder::WriteFileAtomic(file, content));
    std::string error;
    const auto aside = DataFolder::SetAside(file, &error);
    ASSERT_TRUE(aside) << error;
    EXPECT_FALSE(DataFolder::Exists(file));
    EXPECT_EQ(aside->parent_path(), folder_.path());
    EXPECT_TRUE(aside->filename().string().starts_with("GameState.Gd.corrupt-")) << *aside;
    asides.push_back(*aside);
  }
  EXPECT_EQ(DataFolder::ReadFile(asides[0]), "first damage");
  EXPECT_EQ(DataFolder::ReadFile(asides[1]), "second damage");
  EXPECT_EQ(DataFolder::ReadFile(asides[2]), "third damage");
}

TEST_F(DataFolderTest, SetAsideAndRenameOfAMissingFileFailNamingIt) {
  const fs::path missing = folder_ / "missing";
  std::string error;
  EXPECT_EQ(DataFolder::SetAside(missing, &error), std::nullopt);
  EXPECT_TRUE(Contains(error, missing.string()) && Contains(error, "No such file or directory")) << error;
  EXPECT_FALSE(DataFolder::Rename(missing, folder_ / "elsewhere", &error));
  EXPECT_TRUE(Contains(error, missing.string()) && Contains(error, (folder_ / "elsewhere").string())) << error;
  EXPECT_TRUE(folder_.FileNames().empty());
}

// Gives the id of a process that has ended and been reaped; without the wait it would linger as a
// zombie and its id would still look alive. _exit keeps the child from running the parent's exit
// handlers or flushing its copied output buffers.
pid_t EndedProcess() {
  const pid_t process = ::fork();
  if (process == 0) ::_exit(0);
  ::waitpid(process, nullptr, 0);
  return process;
}

// Only a temporary file of WriteFileAtomic whose writer has ended goes: a live
// game may share the folder and be about to rename its own.
TEST_F(DataFolderTest, RemovesTheTemporaryFilesOfEndedWritersOnly) {
  const std::string ended = std::to_string(EndedProcess());
  const std::string live = std::to_string(::getpid());
  // The pattern is a dot, the target's name, ".tmp-", the writer's process id, a dash and a
  // number. The target may hold dots itself, as prefs.sqlite.backup does.
  const std::vector<std::string> stale = {".GameState.Gd.tmp-" + ended + "-0",
                                          ".prefs.sqlite.backup.tmp-" + ended + "-12"};
  // Each name after the first misses the pattern in one point: a live writer, no leading dot, text
  // after the number, no number, an id that is not a number, no target name.
  const std::vector<std::string> kept = {
      "GameState.Gd",
      ".GameState.Gd.tmp-" + live + "-0",         // its writer is still at work
      "GameState.Gd.tmp-" + ended + "-0",         // not hidden: not one of ours
      ".GameState.Gd.tmp-" + ended + "-0-journal",
      ".GameState.Gd.tmp-" + ended + "-",
      ".GameState.Gd.tmp-x-0",
      ".tmp-" + ended + "-0",
  };
  for (const auto& name : stale) ASSERT_TRUE(DataFolder::WriteFileAtomic(folder_ / name, "partial"));
  for (const auto& name : kept) ASSERT_TRUE(DataFolder::WriteFileAtomic(folder_ / name, name));
  // Fits the pattern, yet stays, because it is a folder.
  const std::string folderName = ".settings.tmp-" + ended + "-1";
  fs::create_directory(folder_ / folderName);

  DataFolder::RemoveStaleTemporaryFiles(folder_.path());

  std::vector<std::string> expected = kept;
  expected.push_back(folderName);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(folder_.FileNames(), expected);
  for (const auto& name : kept) EXPECT_EQ(DataFolder::ReadFile(folder_ / name), name);
}

}  // namespace
}  // namespace torvu

namespace torvu {
namespace {

// Whether a process of its own can take `folder` now: the lock is the
// system's, between processes.
bool AnotherProcessCanLock(const std::filesystem::path& folder, std::string* why) {
  // The child shares no memory with this process after the fork, so its error text comes back
  // through the pipe and its answer as the exit code.
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return false;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeEnds[0]);
    DataFolder::ResetForTests();  // what this process holds is its parent's
    std::string error;
    const bool locked = DataFolder::SetPath(folder) && DataFolder::Lock(&error);
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], error.data(), error.size());
    ::_exit(locked ? 0 : 1);
  }
  ::close(pipeEnds[1]);
  char text[512];
  // This process has closed its own write end, so a child that ends with nothing to say gives 0
  // bytes here rather than an endless wait.
  const ssize_t read = ::read(pipeEnds[0], text, sizeof text);
  ::close(pipeEnds[0]);
  *why = read > 0 ? std::string(text, static_cast<std::size_t>(read)) : std::string();
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child ended by a signal has no exit code and counts as not having got the lock.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(DataFolderTest, AFolderIsOneProcesssAtATimeAndItsLockFileStaysEmpty) {
  ASSERT_TRUE(DataFolder::SetPath(folder_.path()));
  std::string why;
  ASSERT_TRUE(DataFolder::Lock(&why)) << why;
  EXPECT_TRUE(DataFolder::Lock(&why)) << "taken again by the process holding it";
  EXPECT_FALSE(AnotherProcessCanLock(folder_.path(), &why));
  EXPECT_TRUE(Contains(why, "the data folder " + folder_.path().string() + " is in use by another torvu")) << why;
  EXPECT_EQ(fs::file_size(folder_ / DataFolder::kLockFileName), 0u);

  // The first folder is still held meanwhile, which shows that the lock is per folder.
  testing::TempFolder other;
  EXPECT_TRUE(AnotherProcessCanLock(other.path(), &why)) << "another folder is free: " << why;
  DataFolder::ResetForTests();  // lets go, as the end of the process does
  EXPECT_TRUE(AnotherProcessCanLock(folder_.path(), &why)) << why;
}

}  // namespace
}  // namespace torvu
