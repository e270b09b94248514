/*
 * Exercises the log end to end: lines sent through Log are read back from a file in a temporary
 * folder, from captured standard error or from a sink. The log's file, switches and sink belong to
 * the process rather than to a test, so the fixture puts them back after each one. IsLine checks a
 * whole line, time included, without knowing what time was written. Tests close the log before
 * they read the file, except the last, which reads it while still open.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

#include "engine/platform/data_folder.h"
#include "tests/engine/platform/temp_folder.h"

namespace torvu {
namespace {

class LogTest : public ::testing::Test {
 protected:
  // Runs even when an ASSERT ends the test early, so no open file, switch or sink reaches the next
  // test. It also comes before folder_ is destroyed, so the log has let go of its file by then.
  void TearDown() override {
    Log::Close();
    Log::SetVerbose(false);
    Log::SetErrorsToStandardError(false);
    Log::SetSink({});
  }

  // A file that cannot be read gives no lines rather than a failure, so callers check the count.
  // The line ends are stripped, and a last line without one would still be counted.
  std::vector<std::string> FileLines() const {
    std::vector<std::string> lines;
    std::istringstream stream(DataFolder::ReadFile(file_).value_or(""));
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
  }

  // Must stay declared before file_, whose initializer uses it.
  testing::TempFolder folder_;
  std::filesystem::path file_ = folder_ / "torvu.log";
};

// "2024-05-01T09:30:12.345Z LEVEL message", where 'd' in the shape is a digit.
bool IsLine(std::string_view line, std::string_view level, std::string_view message) {
  constexpr std::string_view kTimeShape = "dddd-dd-ddTdd:dd:dd.dddZ ";
  // Keeps line[i] in the loop below within bounds: the shape is 25 characters, its closing space
  // included.
  if (line.size() < kTimeShape.size()) return false;
  for (std::size_t i = 0; i < kTimeShape.size(); ++i) {
    // The cast matters because isdigit is undefined for a negative char, which a byte above 0x7f
    // can be.
    const bool matches = kTimeShape[i] == 'd' ? std::isdigit(static_cast<unsigned char>(line[i])) != 0
                                              : line[i] == kTimeShape[i];
    if (!matches) return false;
  }
  line.remove_prefix(kTimeShape.size());
  // The exact length comes first, which makes line[level.size()] valid and leaves no room for
  // extra text. For "DEBUG first" it is 5 + 1 + 5 = 11, so level, space and message cover every
  // character.
  return line.size() == level.size() + 1 + message.size() && line.starts_with(level) &&
         line[level.size()] == ' ' && line.ends_with(message);
}

TEST_F(LogTest, OpenFileGetsLinesWithTimeAndLevelAndKeepsEarlierContent) {
  Log::Debug("before open goes nowhere");
  ASSERT_TRUE(Log::Open(file_));
  Log::Debug("first");
  Log::Error("second");
  Log::Close();
  Log::Error("after close goes nowhere");
  ASSERT_TRUE(Log::Open(file_));
  Log::Debug("third");
  Log::Close();

  const auto lines = FileLines();
  // Fatal, because the loop below indexes expected by the number of lines found.
  ASSERT_EQ(lines.size(), 3u);
  const std::pair<const char*, const char*> expected[] = {{"DEBUG", "first"}, {"ERROR", "second"}, {"DEBUG", "third"}};
  for (std::size_t i = 0; i < lines.size(); ++i)
    EXPECT_TRUE(IsLine(lines[i], expected[i].first, expected[i].second)) << lines[i];
}

TEST_F(LogTest, ControlCharactersCannotForgeOrSplitLines) {
  // Newline and carriage return become \n and \r, other control characters become \x and two hex
  // digits, so the tab ends up as \x09. The last two bytes are one UTF-8 letter and must pass
  // unchanged.
  const auto line = Log::FormatLine(LogLevel::Debug, "a\nERROR fake\r\x01\x7f\tb \xc3\xa9");
  EXPECT_TRUE(line.ends_with(" DEBUG a\\nERROR fake\\r\\x01\\x7f\\x09b \xc3\xa9\n")) << line;
  // The one newline left is the line's own end.
  EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1);
}

TEST_F(LogTest, OpenFailureNamesTheFileAndTheReason) {
  // The folder in between is never created, so opening fails with the system's text for a missing
  // path.
  const auto file = folder_ / "no-such-folder" / "torvu.log";
  std::string error;
  EXPECT_FALSE(Log::Open(file, &error));
  EXPECT_NE(error.find(file.string()), std::string::npos) << error;
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}

TEST_F(LogTest, SinkGetsLevelAndBareMessage) {
  std::vector<std::pair<LogLevel, std::string>> seen;
  // The sink refers to the local vector, so it has to be taken out before the vector goes. The
  // message is copied into a string because a string_view does not own its text.
  Log::SetSink([&](LogLevel level, std::string_view message) { seen.emplace_back(level, message); });
  Log::Debug("loaded");
  Log::Error("failed");
  Log::SetSink({});
  Log::Error("unseen");
  const std::vector<std::pair<LogLevel, std::string>> expected = {{LogLevel::Debug, "loaded"},
                                                                  {LogLevel::Error, "failed"}};
  EXPECT_EQ(seen, expected);
}

TEST_F(LogTest, VerboseEchoesToStandardError) {
  ::testing::internal::CaptureStderr();
  Log::Debug("quiet");
  Log::SetVerbose(true);
  Log::Error("loud");
  Log::SetVerbose(false);
  Log::Debug("quiet again");
  const std::string echoed = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(echoed.ends_with('\n')) << echoed;
  // The whole capture has to match as one line, so an echo of either quiet message would fail here
  // too. The line end is cut off first, since IsLine does not expect it.
  EXPECT_TRUE(IsLine(std::string_view(echoed).substr(0, echoed.size() - 1), "ERROR", "loud")) << echoed;
}

TEST_F(LogTest, LinesFromManyThreadsStayWhole) {
  ASSERT_TRUE(Log::Open(file_));
  constexpr int kThreads = 8;
  constexpr int kLinesEach = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // t is captured by value, since the loop changes it while the threads run.
    threads.emplace_back([t] {
      for (int i = 0; i < kLinesEach; ++i) Log::Debug("thread " + std::to_string(t) + " line " + std::to_string(i));
    });
  }
  for (auto& thread : threads) thread.join();
  Log::Close();

  const auto lines = FileLines();
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kLinesEach));
  std::vector<int> linesSeen(kThreads, 0);
  for (const auto& line : lines) {
    int thread = -1, index = -1;
    // Skips the time and the six characters of "DEBUG ".
    const auto message = line.substr(line.find("DEBUG ") + 6);
    ASSERT_EQ(std::sscanf(message.c_str(), "thread %d line %d", &thread, &index), 2) << line;
    // Builds the message again from the parsed numbers and compares it whole, because sscanf would
    // ignore anything that trails the second number.
    ASSERT_TRUE(IsLine(line, "DEBUG", "thread " + std::to_string(thread) + " line " + std::to_string(index))) << line;
    ASSERT_EQ(index, linesSeen.at(thread)++) << "each thread's lines in order";
  }
}

// A log that reached its size goes on in a new file, the full one kept as
// "<file>.1": the newest lines are never the ones dropped, and the two files
// together never hold much more than twice the limit.
TEST_F(LogTest, AFullFileIsKeptAsTheOlderOneAndANewOneBegun) {
  constexpr std::uintmax_t kLimit = 300;
  std::filesystem::path older = file_;
  older += ".1";
  // 310 characters and a line end make 311 bytes, already over the limit of 300 before the log is
  // opened. Neither this text nor the oldest lines may be left at the end.
  ASSERT_TRUE(DataFolder::WriteFileAtomic(file_, std::string(kLimit + 10, 'x') + "\n"));
  ASSERT_TRUE(DataFolder::WriteFileAtomic(older, "the oldest lines\n"));
  ASSERT_TRUE(Log::Open(file_, nullptr, kLimit));
  std::vector<std::string> written;
  for (int i = 0; i < 40; ++i) {
    written.push_back("line " + std::to_string(i));
    Log::Debug(written.back());
  }
  Log::Close();

  for (const auto& file : {file_, older}) EXPECT_LE(std::filesystem::file_size(file), kLimit) << file;
  EXPECT_FALSE(std::filesystem::exists(folder_ / "torvu.log.2"));
  std::vector<std::string> lines;
  // The older file is read first, so the lines come out in the order they were written.
  for (const auto& file : {older, file_}) {
    std::istringstream stream(DataFolder::ReadFile(file).value_or(""));
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
  }
  ASSERT_FALSE(lines.empty());
  // Both files together end with the newest lines, in order, none missing between them.
  const std::size_t kept = lines.size();
  ASSERT_LE(kept, written.size());
  for (std::size_t i = 0; i < kept; ++i)
    EXPECT_TRUE(IsLine(lines[i], "DEBUG", written[written.size() - kept + i])) << lines[i];
}

TEST_F(LogTest, ErrorsAlsoReachStandardErrorWhenAsked) {
  ASSERT_TRUE(Log::Open(file_));
  Log::SetErrorsToStandardError(true);
  ::testing::internal::CaptureStderr();
  Log::Debug("a debug line stays in the file");
  Log::Error("the assets\nare gone");
  // This short form has a prefix in place of time and level, but control characters are escaped as
  // in the file.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "torvu: the assets\\nare gone\n");
  Log::SetVerbose(true);  // then every line is echoed whole, errors once
  ::testing::internal::CaptureStderr();
  Log::Error("once");
  const std::string echoed = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(IsLine(echoed.substr(0, echoed.size() - 1), "ERROR", "once")) << echoed;
  // The log is still open here, so each line must have reached the file without waiting for Close.
  EXPECT_EQ(FileLines().size(), 3u);
}

}  // namespace
}  // namespace torvu
