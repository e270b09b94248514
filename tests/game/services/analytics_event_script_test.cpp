/*
 * Runs AnalyticsEventScript on a live engine and checks what it leaves behind: the events it
 * stores and the debug lines it logs. The fixture points DataFolder at a temporary folder, and
 * SentEvents() reads back the file that EngineAnalytics names, so a test sees what was written
 * rather than what was passed in. The remaining tests follow the static Instance() while scripts
 * come and go, stepping the engine where a change takes effect only in a frame, and check the
 * level dictionary without the fixture.
 */
#include "game/services/analytics_event_script.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/temp_folder.h"
#include "game/core/log_capture.h"
#include "game/services/analytics_events.h"
#include "packages/analytics/engine_analytics.h"

namespace torvu {
namespace {

class AnalyticsEventScriptTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(DataFolder::SetPath(folder.path())); }
  void TearDown() override { DataFolder::ResetForTests(); }

  // The file holds one JSON object per line in sending order. A malformed line makes parse()
  // throw, which fails the calling test; a file that was never written gives an empty list.
  std::vector<nlohmann::json> SentEvents() const {
    std::vector<nlohmann::json> events;
    std::ifstream in(folder / EngineAnalytics::kFileName);
    for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line));
    return events;
  }

  testing::TempFolder folder;
  testing::LogCapture log;
  Engine engine;
};

TEST_F(AnalyticsEventScriptTest, SendsTheDictionaryAsItIsAndLogsEachPair) {
  auto* script = GameObject::Create("Analytics")->AddComponent<AnalyticsEventScript>();
  script->AddEngineEvent(AnalyticsEvents::LevelStart, AnalyticsEvents::LevelIndex(3 + 1));
  AnalyticsDictionary mixed{{"level_index", std::string("1")}, {"attempt", std::int32_t{2}}};
  script->AddEngineEvent("defend_the_base_start", mixed);

  const auto events = SentEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0], nlohmann::json::parse(R"({"event": "level_start", "data": {"level_index": "4"}})"));
  // The type of each value survives: the level index went in as text and comes back quoted, the
  // int32 comes back as a number.
  EXPECT_EQ(events[1]["data"]["attempt"], 2);
  // Event name, key and value are run together without separators: level_start + level_index + 4.
  EXPECT_TRUE(log.Has(LogLevel::Debug, "level_startlevel_index4"));
  EXPECT_TRUE(log.Has(LogLevel::Debug, "defend_the_base_startattempt2"));
}

TEST_F(AnalyticsEventScriptTest, ANullNameIsSentAsEmptyText) {
  auto* script = GameObject::Create("Analytics")->AddComponent<AnalyticsEventScript>();
  script->AddEngineEvent(static_cast<const char*>(nullptr), AnalyticsEvents::LevelIndex(1));
  const auto events = SentEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["event"], "");
  EXPECT_TRUE(log.Has(LogLevel::Debug, "level_index1"));
}

TEST_F(AnalyticsEventScriptTest, TheNewestScriptIsTheInstanceAndSurvivesFromItsFirstFrame) {
  auto* older = GameObject::Create("Older")->AddComponent<AnalyticsEventScript>();
  auto* newer = GameObject::Create("Newer")->AddComponent<AnalyticsEventScript>();
  EXPECT_EQ(AnalyticsEventScript::Instance(), newer);
  // Instance() is set at creation already, but the move to the persistent scene waits for the
  // first frame.
  EXPECT_NE(newer->gameObject()->scene(), World::kPersistentScene);
  engine.Step(1.0 / 60);
  EXPECT_EQ(newer->gameObject()->scene(), World::kPersistentScene);
  EXPECT_EQ(older->gameObject()->scene(), World::kPersistentScene) << "no duplicate check: both stay";

  Destroy(older->gameObject());
  engine.Step(1.0 / 60);
  EXPECT_EQ(AnalyticsEventScript::Instance(), newer) << "an older script going does not clear the newer";
  Destroy(newer->gameObject());
  engine.Step(1.0 / 60);
  EXPECT_EQ(AnalyticsEventScript::Instance(), nullptr);
}

TEST(AnalyticsEvents, LevelIndexIsDecimalText) {
  EXPECT_EQ(AnalyticsEvents::LevelIndex(1), (AnalyticsDictionary{{"level_index", std::string("1")}}));
  EXPECT_EQ(AnalyticsEvents::LevelIndex(19), (AnalyticsDictionary{{"level_index", std::string("19")}}));
}

}  // namespace
}  // namespace torvu
