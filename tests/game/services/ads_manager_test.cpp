/*
 * Tests the ads service's network watcher and the way it attaches to the ads SDK. A scripted SDK
 * stands in for the real one, and Network::SetOverride decides what the watcher sees. Creating the
 * service only sets it up: the first engine step starts the watcher, hands over the SDK key and
 * adds the initialization handler, so settings have to be in place before that step. Listen stores
 * status reports with their game time, and RunFor moves that time on.
 */
#include "game/services/ads_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/network.h"
#include "game/core/log_capture.h"
#include "game/services/scripted_sdks.h"
#include "game/services/service_settings.h"

namespace torvu {
namespace {

constexpr double kFrame = 1.0 / 60;

class AdsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto scripted = std::make_unique<testing::ScriptedAdsSdk>();
    sdk = scripted.get();
    engine.Use<AdsSdkService>().Replace(std::move(scripted));
    Network::SetOverride(true);
  }
  void TearDown() override {
    Network::SetOverride(std::nullopt);
    // Settings are not part of the fixture, so a key set by one test would reach the next if it
    // stayed.
    ServiceSettings::ClearAll();
  }

  AdsManager* CreateService(const char* name = "AdsManager") {
    return GameObject::Create(name)->AddComponent<AdsManager>();
  }
  // Records every status report of `ads` with the game time it came at.
  void Listen(AdsManager* ads) {
    // The listener stores into the fixture through `this`, so it must not be called after the
    // fixture is gone.
    ads->OnInternetStatusChanged.Add([this](bool reachable) { reports.push_back({engine.time().time, reachable}); });
  }
  void RunFor(double seconds) {
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) engine.Step(kFrame);
  }

  struct Report {
    double time;
    bool reachable;
  };
  testing::LogCapture log;
  Engine engine;
  testing::ScriptedAdsSdk* sdk = nullptr;
  std::vector<Report> reports;
};

TEST_F(AdsManagerTest, TheWatcherFirstReportsAfterOneInterval) {
  for (float interval : {5.0f, 2.0f}) {
    SCOPED_TRACE(interval);
    reports.clear();
    AdsManager* ads = CreateService();
    // The interval is changed before the first step, since the watcher starts on that step.
    ads->checkInterval = interval;
    Listen(ads);
    engine.Step(kFrame);  // first frame: the watcher starts
    const double started = engine.time().time;

    RunFor(interval - 0.1);
    EXPECT_TRUE(reports.empty()) << "nothing before the first interval has passed";
    RunFor(0.2);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].reachable);
    // The allowed difference of two frames covers the step on which the watcher starts and the one
    // on which its wait runs out.
    EXPECT_NEAR(reports[0].time - started, interval, 2 * kFrame);
    EXPECT_TRUE(ads->lastKnownStatus);

    // The old service has to be gone before the next round, or the new one would be a later copy
    // and destroy itself.
    Destroy(ads->gameObject());
    engine.Step(kFrame);
  }
}

TEST_F(AdsManagerTest, ReportsOnlyChanges) {
  Network::SetOverride(false);
  AdsManager* ads = CreateService();
  Listen(ads);
  RunFor(12);
  EXPECT_TRUE(reports.empty()) << "no network at start: nothing to report until it becomes reachable";

  Network::SetOverride(true);
  // The status turns from unreachable to reachable, and the next check within these 5 s must
  // report it once.
  RunFor(5);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(reports[0].reachable);
  EXPECT_TRUE(log.Has(LogLevel::Debug, "Mode Changed"));

  RunFor(11);
  EXPECT_EQ(reports.size(), 1u) << "an unchanged status is not reported again";

  Network::SetOverride(false);
  RunFor(5);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_FALSE(reports[1].reachable);
}

TEST_F(AdsManagerTest, IsInternetAvailableAnswersBeforeItReturns) {
  AdsManager* ads = CreateService();
  for (bool reachable : {true, false}) {
    Network::SetOverride(reachable);
    std::vector<bool> answers;
    // The lambda captures a local by reference, which works because the answer comes before the
    // call returns.
    ads->IsInternetAvailable([&](bool available) { answers.push_back(available); });
    EXPECT_EQ(answers, std::vector<bool>{reachable});
    EXPECT_EQ(ads->CheckInternetAvailability(), reachable);
  }
}

// The check is a static function, so this test needs neither the fixture nor an engine.
TEST(AdsManagerReachability, ACarrierDataNetworkCountsAsReachable) {
  EXPECT_FALSE(AdsManager::CountsAsReachable(NetworkReachability::NotReachable));
  EXPECT_TRUE(AdsManager::CountsAsReachable(NetworkReachability::ViaCarrierDataNetwork));
  EXPECT_TRUE(AdsManager::CountsAsReachable(NetworkReachability::ViaLocalAreaNetwork));
}

TEST_F(AdsManagerTest, FirstFrameGivesTheSdkTheKeyFromTheSetting) {
  const struct {
    const char* what;
    const char* setting;  // null: not set
    std::string expected;
  } cases[] = {{"the scene's placeholder by default", nullptr, AdsManager::kPlaceholderSdkKey},
               {"the setting wins", "k3y-from-the-setting", "k3y-from-the-setting"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ServiceSettings::ClearAll();
    if (c.setting) ServiceSettings::Set(ServiceSettings::kAdsSdkKey, c.setting);
    // Both cases share one scripted SDK, so the key recorded in the first round must not be
    // counted in the second.
    sdk->keys.clear();
    AdsManager* ads = CreateService();
    EXPECT_TRUE(sdk->keys.empty()) << "the key is given on the first frame, not at creation";
    engine.Step(kFrame);
    EXPECT_EQ(sdk->keys, std::vector<std::string>{c.expected});
    EXPECT_EQ(sdk->OnSdkInitializedEvent.size(), 1u);
    // Whichever case runs, the expected key must not appear anywhere in the captured log.
    EXPECT_FALSE(log.Mentions(c.expected)) << "the key is never logged";
    Destroy(ads->gameObject());
    engine.Step(kFrame);
  }
}

TEST_F(AdsManagerTest, InitializeAdsAsksTheSdkEachTimeAndLogsTheOutcome) {
  AdsManager* ads = CreateService();
  engine.Step(kFrame);
  EXPECT_EQ(sdk->initializeCalls, 0) << "the service never initializes the SDK by itself";
  ads->InitializeAds();
  ads->InitializeAds();
  EXPECT_EQ(sdk->initializeCalls, 2);

  // A failed initialization is only logged, and a later success is still handled by the same
  // listener.
  sdk->ReportInitialized(false);
  EXPECT_TRUE(log.Has(LogLevel::Error, "ads SDK is not initialized"));
  sdk->ReportInitialized(true);
  EXPECT_TRUE(log.Has(LogLevel::Debug, "ads SDK initialized"));
}

TEST_F(AdsManagerTest, ALaterCopyDestroysItselfAndTheFirstKeepsWatching) {
  AdsManager* first = CreateService("First");
  Listen(first);
  engine.Step(kFrame);
  RunFor(2);
  // A Ref reads as null once its object is destroyed, so the copy can be checked afterwards, which
  // a raw pointer would not allow.
  Ref<GameObject> copy = CreateService("Copy")->gameObject();
  engine.Step(kFrame);
  EXPECT_EQ(copy.get(), nullptr);
  EXPECT_EQ(AdsManager::Instance(), first);
  EXPECT_EQ(first->gameObject()->scene(), World::kPersistentScene);
  EXPECT_EQ(sdk->OnSdkInitializedEvent.size(), 1u) << "only the first attaches to the SDK";
  EXPECT_EQ(sdk->keys.size(), 1u);

  // The first service has now run for about 5.1 s but the copy was made only some 3.1 s ago, and
  // exactly one report has come.
  RunFor(3.1);
  ASSERT_EQ(reports.size(), 1u) << "the first service's watcher still runs";
}

TEST_F(AdsManagerTest, DestroyingTheServiceDetachesItFromTheSdk) {
  AdsManager* ads = CreateService();
  engine.Step(kFrame);
  Destroy(ads->gameObject());
  engine.Step(kFrame);
  EXPECT_EQ(AdsManager::Instance(), nullptr);
  EXPECT_TRUE(sdk->OnSdkInitializedEvent.empty());
  sdk->ReportInitialized(true);  // nothing is listening any more
}

}  // namespace
}  // namespace torvu
