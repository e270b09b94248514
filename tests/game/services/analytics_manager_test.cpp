/*
 * Checks how AnalyticsManager holds events back until the SDK's dependency check has succeeded,
 * and what it then hands to the SDK. The fixture puts a scripted SDK into the engine's
 * AnalyticsSdkService; a test answers the pending check by hand, steps the engine so that the
 * manager takes the answer up, and reads the recorded events. The order matters: the replacement
 * must be in place before a manager is created, because creation starts the check, and an answer
 * changes nothing until a frame has run.
 */
#include "game/services/analytics_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/core/log_capture.h"
#include "game/services/scripted_sdks.h"

namespace torvu {
namespace {

using Parameters = std::vector<AnalyticsParameter>;

class AnalyticsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto scripted = std::make_unique<testing::ScriptedAnalyticsSdk>();
    // The raw pointer is taken before the move, which leaves `scripted` null. The service owns the
    // double from then on, so sdk must not be deleted here.
    sdk = scripted.get();
    engine.Use<AnalyticsSdkService>().Replace(std::move(scripted));
  }

  AnalyticsManager* CreateService(const char* name = "AnalyticsManager") {
    return GameObject::Create(name)->AddComponent<AnalyticsManager>();
  }
  // Uses up check 0. A promise takes one value only, so a test that needs another answer must
  // first make the manager start a new check.
  AnalyticsManager* CreateInitializedService() {
    AnalyticsManager* analytics = CreateService();
    sdk->AnswerLastCheck(DependencyStatus::Available);
    engine.Step(1.0 / 60);
    return analytics;
  }

  // Declared before the engine and therefore destroyed after it, so the capture outlives
  // everything the engine tears down.
  testing::LogCapture log;
  Engine engine;
  testing::ScriptedAnalyticsSdk* sdk = nullptr;
};

TEST_F(AnalyticsManagerTest, TheCheckStartsAtCreationAndEndsOnTheMainThreadInALaterFrame) {
  AnalyticsManager* analytics = CreateService();
  ASSERT_EQ(sdk->checks.size(), 1u);
  sdk->AnswerLastCheck(DependencyStatus::Available);
  EXPECT_FALSE(analytics->SdkInitialized()) << "the answer waits for the frame loop";
  engine.Step(1.0 / 60);
  EXPECT_TRUE(analytics->SdkInitialized());
  EXPECT_TRUE(log.Has(LogLevel::Debug, "analytics SDK initialized"));
}

TEST_F(AnalyticsManagerTest, AnyOtherStatusLeavesTheSdkUnusable) {
  for (DependencyStatus status : {DependencyStatus::UnavailableMissing, DependencyStatus::UnavailablePermission,
                                  DependencyStatus::UnavailableUpdaterequired, DependencyStatus::UnavailableOther}) {
    const std::string name(DependencyStatusName(status));
    SCOPED_TRACE(name);
    AnalyticsManager* analytics = CreateService();
    sdk->AnswerLastCheck(status);
    engine.Step(1.0 / 60);
    EXPECT_FALSE(analytics->SdkInitialized());
    EXPECT_TRUE(log.Has(LogLevel::Error, "could not resolve all analytics SDK dependencies: " + name));
    // The manager has to be gone before the next status is tried: one created beside a living one
    // destroys itself and starts no check, and AnswerLastCheck would then hit a promise that is
    // already answered.
    Destroy(analytics->gameObject());
    engine.Step(1.0 / 60);
  }
}

TEST_F(AnalyticsManagerTest, EventsBeforeTheCheckAreDroppedNotQueued) {
  AnalyticsManager* analytics = CreateService();
  const AnalyticsDictionary revenue{{"revenue", 0.02}, {"currency", std::string("USD")}};
  analytics->LogCustomEvent("ad_revenue", &revenue);
  analytics->LogCustomEvent("ad_revenue");
  analytics->LogMissionStart("story one, level 1");
  EXPECT_TRUE(sdk->events.empty());
  // One line for each dropped call: with a dictionary, by name alone, and as a mission event.
  EXPECT_EQ(log.Count(LogLevel::Debug, "analytics SDK is not initialized"), 3);
  EXPECT_FALSE(log.Mentions("story one, level 1")) << "a dropped mission event writes only the not-initialized line";

  sdk->AnswerLastCheck(DependencyStatus::Available);
  engine.Step(1.0 / 60);
  EXPECT_TRUE(sdk->events.empty()) << "nothing dropped comes back once the SDK is usable";
  analytics->LogCustomEvent("ad_revenue");
  EXPECT_EQ(sdk->events.size(), 1u);
}

TEST_F(AnalyticsManagerTest, EachReEnableStartsANewCheckAndOnlyTheNewestCounts) {
  AnalyticsManager* analytics = CreateInitializedService();
  analytics->SetEnabled(false);
  analytics->SetEnabled(true);
  analytics->SetEnabled(false);
  analytics->SetEnabled(true);
  // One check from creation and one from each SetEnabled(true); switching off starts none.
  ASSERT_EQ(sdk->checks.size(), 3u);

  // The newest check, index 2, is answered first, and its failing status turns the flag that check
  // 0 had set back to false. Check 1 then succeeds late; if its answer still counted, the flag
  // would wrongly become true again.
  sdk->AnswerCheck(2, DependencyStatus::UnavailableDisabled);
  engine.Step(1.0 / 60);
  EXPECT_FALSE(analytics->SdkInitialized()) << "the new answer overwrites the flag";
  sdk->AnswerCheck(1, DependencyStatus::Available);
  engine.Step(1.0 / 60);
  EXPECT_FALSE(analytics->SdkInitialized()) << "an earlier check that ends late changes nothing";
}

TEST_F(AnalyticsManagerTest, ValuesBecomeParametersOfTheirOwnKindOrText) {
  // Text, int64 and double keep their kind; the other types become text, so int32 5 gives "5",
  // float 1.5f gives "1.5" and a bool gives "True" or "False" with a capital. 9000000000 does not
  // fit into 32 bits, so a narrowing on the way would show. The lists are compared by position,
  // which pins the order of the entries too.
  const AnalyticsDictionary values{
      {"text", std::string("rewarded")},   {"count", std::int64_t{9000000000}}, {"revenue", 0.25},
      {"small", std::int32_t{5}},          {"ratio", 1.5f},                     {"shown", true},
      {"hidden", false},                   {"negative", std::int32_t{-12}},
  };
  const Parameters expected{
      {"text", "rewarded"}, {"count", std::int64_t{9000000000}}, {"revenue", 0.25}, {"small", "5"},
      {"ratio", "1.5"},     {"shown", "True"},                   {"hidden", "False"}, {"negative", "-12"},
  };
  EXPECT_EQ(AnalyticsManager::ToParameters(values), expected);

  AnalyticsManager* analytics = CreateInitializedService();
  analytics->LogCustomEvent("ad_revenue", &values);
  ASSERT_EQ(sdk->events.size(), 1u);
  EXPECT_EQ(sdk->events[0].name, "ad_revenue");
  EXPECT_EQ(sdk->events[0].parameters, expected);
}

TEST_F(AnalyticsManagerTest, ANullDictionaryLogsTheNameAlone) {
  AnalyticsManager* analytics = CreateInitializedService();
  // The cast picks the overload that takes a dictionary pointer, so it is the null case of that
  // overload that runs.
  analytics->LogCustomEvent("ad_revenue", static_cast<const AnalyticsDictionary*>(nullptr));
  const AnalyticsDictionary empty;
  analytics->LogCustomEvent("ad_revenue", &empty);
  ASSERT_EQ(sdk->events.size(), 2u);
  // The double keeps two SDK calls apart: nullopt stands for the call with a name only, an empty
  // list for the call with zero parameters. A null dictionary must lead to the first, an empty one
  // to the second.
  EXPECT_EQ(sdk->events[0].parameters, std::nullopt);
  EXPECT_EQ(sdk->events[1].parameters, Parameters{});
}

TEST_F(AnalyticsManagerTest, ParametersGoUnchanged) {
  AnalyticsManager* analytics = CreateInitializedService();
  const Parameters parameters{{"revenue", 0.5}, {"currency", "USD"}, {"ad_network", "offline"}};
  analytics->LogCustomEvent("ad_revenue", parameters);
  ASSERT_EQ(sdk->events.size(), 1u);
  EXPECT_EQ(sdk->events[0].parameters, parameters);
}

TEST_F(AnalyticsManagerTest, MissionEventsCarryTheirInfoAndLogItFirst) {
  AnalyticsManager* analytics = CreateInitializedService();
  const struct {
    void (AnalyticsManager::*log)(const std::string&);
    const char* event;
  } cases[] = {{&AnalyticsManager::LogMissionStart, "mission_start"},
               {&AnalyticsManager::LogMissionCompleted, "mission_completed"},
               {&AnalyticsManager::LogMissionFailed, "mission_failed"}};
  for (const auto& c : cases) {
    // Emptied each round, so a size of 1 proves that this call sent exactly one event.
    sdk->events.clear();
    // The log capture is not emptied between rounds. Ending the text with the event name makes it
    // different each time, so the line found below cannot be left over from an earlier round.
    const std::string info = std::string("story one, level 3, ") + c.event;
    (analytics->*c.log)(info);
    ASSERT_EQ(sdk->events.size(), 1u);
    EXPECT_EQ(sdk->events[0].name, c.event);
    EXPECT_EQ(sdk->events[0].parameters, (Parameters{{"mission_info", info}}));
    EXPECT_TRUE(log.Has(LogLevel::Debug, info));
  }
}

TEST_F(AnalyticsManagerTest, ALaterCopyDestroysItselfAndTheFirstKeepsItsFlag) {
  AnalyticsManager* first = CreateInitializedService();
  // Held as a Ref because it reads as null once the object is destroyed; a plain pointer could not
  // be tested after the step.
  Ref<GameObject> copy = CreateService("Copy")->gameObject();
  engine.Step(1.0 / 60);
  EXPECT_EQ(copy.get(), nullptr);
  EXPECT_EQ(AnalyticsManager::Instance(), first);
  EXPECT_TRUE(first->SdkInitialized());
  EXPECT_EQ(sdk->checks.size(), 1u) << "the copy starts no check of its own";
}

}  // namespace
}  // namespace torvu
