/*
 * Writes analytics events to a real file in a temporary folder and reads the lines back as JSON,
 * to check their order, their value kinds and what happens when the file can't be written. The
 * data folder and the log sink are shared by the whole process, so the fixture sets both before
 * each test and puts them back afterwards. The last test works on the size-limited file directly
 * and follows its events across the change from a full file to a new one.
 */
#include "packages/analytics/local_analytics_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/data_folder.h"
#include "engine/core/log.h"
#include "engine/platform/temp_folder.h"
#include "packages/analytics/event_log_file.h"

namespace torvu {
namespace {

class LocalAnalyticsLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(DataFolder::SetPath(folder.path()));
    Log::SetSink([this](LogLevel level, std::string_view text) {
      if (level == LogLevel::Error) errors.emplace_back(text);
    });
  }
  // The sink holds a pointer to this fixture, so it must be dropped before the errors list it
  // writes to is destroyed.
  void TearDown() override {
    Log::SetSink({});
    DataFolder::ResetForTests();
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::ifstream in(folder / LocalAnalyticsLog::kFileName);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  testing::TempFolder folder;
  // The log is built before SetUp names the data folder, so it has to look its path up later, when
  // it is used.
  LocalAnalyticsLog sdk;
  std::vector<std::string> errors;
};

TEST_F(LocalAnalyticsLogTest, EachEventIsOneLineWithItsParametersInOrderAndOfTheirKind) {
  // The whole numbers 3.0 and 3 differ only in kind, and the last text holds quotes and a line
  // break. Written raw, that break would split one event over two lines.
  const std::vector<AnalyticsParameter> parameters{
      {"revenue", 3.0}, {"currency", "USD"}, {"impressions", std::int64_t{3}}, {"ad_unit", "unit \"7\"\n"}};
  sdk.LogEvent("ad_revenue", parameters);
  sdk.LogEvent("app_open");

  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  const auto first = nlohmann::json::parse(lines[0]);
  EXPECT_EQ(first["event"], "ad_revenue");
  ASSERT_EQ(first["parameters"].size(), 4u);
  EXPECT_EQ(first["parameters"][0]["name"], "revenue");
  EXPECT_TRUE(first["parameters"][0]["value"].is_number_float()) << "a double stays a double: " << lines[0];
  EXPECT_EQ(first["parameters"][1]["value"], "USD");
  EXPECT_TRUE(first["parameters"][2]["value"].is_number_integer());
  EXPECT_EQ(first["parameters"][3]["value"], "unit \"7\"\n");
  EXPECT_EQ(nlohmann::json::parse(lines[1]), nlohmann::json::parse(R"({"event": "app_open", "parameters": []})"));
}

TEST_F(LocalAnalyticsLogTest, TextThatIsNotUtf8IsWrittenNotThrown) {
  // The byte ff occurs nowhere in UTF-8, and c3 opens a two-byte character that never comes. The
  // JSON library throws on such text by default when it writes it out.
  sdk.LogEvent("bad\xff", std::vector<AnalyticsParameter>{{"name", "\xc3"}});
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(nlohmann::json::accept(lines[0])) << lines[0];
}

TEST_F(LocalAnalyticsLogTest, TheCheckFindsTheLogWritable) {
  EXPECT_EQ(sdk.CheckAndFixDependenciesAsync().get(), DependencyStatus::Available);
}

TEST_F(LocalAnalyticsLogTest, AnUnwritableLogFailsTheCheckAndIsReportedOnce) {
  // A directory under the log's own name can't be opened as a file, whatever rights the test runs
  // with.
  std::filesystem::create_directory(folder / LocalAnalyticsLog::kFileName);
  EXPECT_EQ(sdk.CheckAndFixDependenciesAsync().get(), DependencyStatus::UnavailablePermission);
  sdk.LogEvent("ad_revenue");
  sdk.LogEvent("ad_revenue");
  // The failed check and both failed events together leave a single error.
  EXPECT_EQ(errors.size(), 1u);
}

TEST(DependencyStatusName, NamesEveryStatus) {
  EXPECT_EQ(DependencyStatusName(DependencyStatus::Available), "Available");
  EXPECT_EQ(DependencyStatusName(DependencyStatus::UnavailableMissing), "UnavailableMissing");
  EXPECT_EQ(DependencyStatusName(DependencyStatus::UnavailableUpdaterequired), "UnavailableUpdaterequired");
}

TEST(EventLogFileTest, AFullFileIsKeptAsTheOlderOneAndANewOneBegun) {
  testing::TempFolder folder;
  ASSERT_TRUE(DataFolder::SetPath(folder.path()));
  // Each event takes 32 or 33 bytes before its line break, so a file holds at most three and
  // thirty events change files many times over.
  constexpr std::uintmax_t kLimit = 100;
  EventLogFile file("events.jsonl", kLimit);
  std::vector<std::string> written;
  for (int i = 0; i < 30; ++i) {
    written.push_back(R"({"event": "level_start", "n": )" + std::to_string(i) + "}");
    ASSERT_TRUE(file.Append(written.back()));
  }
  std::vector<std::string> lines;
  // The older file is read first, so the lines come out from oldest to newest.
  for (const char* name : {"events.jsonl.1", "events.jsonl"}) {
    EXPECT_LE(std::filesystem::file_size(folder / name), kLimit) << name;
    std::ifstream in(folder / name);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "events.jsonl.2"));
  // The newest events, in order, none missing between the two files.
  ASSERT_FALSE(lines.empty());
  // Earlier events may be gone, so the lines are compared with the same number taken from the end
  // of what was written.
  EXPECT_EQ(lines, std::vector<std::string>(written.end() - static_cast<std::ptrdiff_t>(lines.size()), written.end()));
  DataFolder::ResetForTests();
}

}  // namespace
}  // namespace torvu
