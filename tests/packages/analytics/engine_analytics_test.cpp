/*
 * Sends two events through EngineAnalytics and reads its file back, expecting one JSON object a
 * line in the order sent. The data folder is pointed at a temporary one before the engine is made.
 */
#include "packages/analytics/engine_analytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/data_folder.h"
#include "engine/platform/temp_folder.h"

namespace torvu {
namespace {

TEST(EngineAnalytics, WritesItsOwnFileWithTheDictionaryInOrder) {
  testing::TempFolder folder;
  ASSERT_TRUE(DataFolder::SetPath(folder.path()));
  Engine engine;
  EngineAnalytics& analytics = engine.Use<EngineAnalytics>();
  const AnalyticsDictionary data{{"level_index", std::string("4")}, {"attempt", std::int32_t{2}}, {"bonus", 1.5f}};
  EXPECT_TRUE(analytics.CustomEvent("level_complete", data));
  EXPECT_TRUE(analytics.CustomEvent("", {}));

  std::ifstream in(folder / EngineAnalytics::kFileName);
  std::string first, second;
  ASSERT_TRUE(std::getline(in, first));
  ASSERT_TRUE(std::getline(in, second));
  // Compared as raw text, because parsing into nlohmann::json sorts the keys and would hide a
  // wrong order.
  EXPECT_EQ(first, R"({"event":"level_complete","data":{"level_index":"4","attempt":2,"bonus":1.5}})");
  EXPECT_EQ(second, R"({"event":"","data":{}})");
  EXPECT_FALSE(std::filesystem::exists(folder / "analytics_events.jsonl")) << "apart from the SDK's log";
  // The path is static state, so it is reset before the next test.
  DataFolder::ResetForTests();
}

}  // namespace
}  // namespace torvu
