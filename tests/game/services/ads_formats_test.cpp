// The advert formats of the ads service, against a scripted SDK.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/platform/network.h"
#include "game/core/log_capture.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics_manager.h"
#include "game/services/mrec_viewer.h"
#include "game/services/scripted_sdks.h"

namespace torvu {
namespace {

constexpr double kFrame = 1.0 / 60;
const std::string kRewarded = "YOUR_REWARDED_AD_UNIT_ID";
const std::string kInterstitial = "YOUR_INTERSTITIAL_AD_UNIT_ID";

// Puts a scripted SDK behind the ads service: tests raise the SDK's events by hand, step the
// engine and read the recorded calls as text. The SDK stays reachable through a raw pointer while
// the engine's service owns it.
class AdsFormatsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto scripted = std::make_unique<testing::ScriptedAdsSdk>();
    // The pointer is taken before ownership moves to the service on the next line; afterwards
    // scripted is empty.
    sdk = scripted.get();
    engine.Use<AdsSdkService>().Replace(std::move(scripted));
    // Forces the network to count as reachable, whatever the machine's real state; TearDown lifts
    // this again.
    Network::SetOverride(true);
    ads = GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    engine.Step(kFrame);  // attaches to the SDK
  }
  void TearDown() override { Network::SetOverride(std::nullopt); }

  void Initialized() {
    sdk->ReportInitialized(true);
    // The frame after the report lets the service act on it before the test looks at the calls.
    engine.Step(kFrame);
  }
  AdFormatEvents& Events(AdFormat format) { return sdk->Events(format); }
  AdInfo Info(const std::string& unit, double revenue = 0.25) const { return {unit, "Scripted", "menu", revenue}; }
  void RunFor(double seconds) {
    // Rounded, not cut off, because a quotient just under a whole number would lose a frame.
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) engine.Step(kFrame);
  }
  // Fails one load of `format` (interstitial or rewarded) and says after how
  // many seconds of frames the reload came.
  double SecondsUntilReloadAfterAFailure(AdFormat format = AdFormat::Interstitial) {
    const bool rewarded = format == AdFormat::Rewarded;
    const std::string& unit = rewarded ? kRewarded : kInterstitial;
    const std::string load = (rewarded ? "load rewarded " : "load interstitial ") + unit;
    const int loads = sdk->CallCount(load);
    // The caller's loads so far were counted just above, so any increase after this failure is the
    // retry.
    Events(format).OnAdLoadFailedEvent.Raise(unit, AdError{AdErrorCode::NoFill, ""});
    double waited = 0;
    // Waits in whole seconds. The 100 s limit lies above the longest expected delay of 64 s and
    // ends the loop if no reload ever comes.
    while (sdk->CallCount(load) == loads && waited < 100) {
      RunFor(1);
      waited += 1;
    }
    return waited;
  }

  // Declared before the engine, so capturing starts before the engine is built and ends after it
  // is destroyed.
  testing::LogCapture log;
  Engine engine;
  testing::ScriptedAdsSdk* sdk = nullptr;
  AdsManager* ads = nullptr;
};

TEST_F(AdsFormatsTest, InitializationLoadsEveryFormatAndAttachesItsHandlersOnce) {
  Initialized();
  // The whole list is compared, so the order of the five requests counts as well as their number.
  EXPECT_EQ(sdk->calls, (std::vector<std::string>{"load app-open YOUR_APP_OPEN_AD_UNIT_ID",
                                                  "create banner YOUR_BANNER_AD_UNIT_ID at 1",
                                                  "load interstitial " + kInterstitial, "load rewarded " + kRewarded,
                                                  "create mrec YOUR_MREC_AD_UNIT_ID at 0"}));
  // Again, with the rewarded advert ready and the MREC loaded: those two are left alone.
  sdk->calls.clear();
  // The scripted SDK keeps one ready flag per format; setting it stands for an advert that has
  // finished loading.
  sdk->ready[testing::ScriptedAdsSdk::Index(AdFormat::Rewarded)] = true;
  Events(AdFormat::MRec).OnAdLoadedEvent.Raise("YOUR_MREC_AD_UNIT_ID", Info("YOUR_MREC_AD_UNIT_ID"));
  Initialized();
  EXPECT_EQ(sdk->calls, (std::vector<std::string>{"load app-open YOUR_APP_OPEN_AD_UNIT_ID",
                                                  "create banner YOUR_BANNER_AD_UNIT_ID at 1",
                                                  "load interstitial " + kInterstitial}))
      << "a banner still loading is created again";
  // Initialization was reported twice, yet one handler each: a second one would pay a reward or
  // reload twice.
  EXPECT_EQ(Events(AdFormat::Rewarded).OnAdLoadedEvent.size(), 1u);
  EXPECT_EQ(Events(AdFormat::Rewarded).OnAdReceivedRewardEvent.size(), 1u);
  EXPECT_TRUE(log.Has(LogLevel::Debug, "MREC Ad is already Loaded"));
}

TEST_F(AdsFormatsTest, LoadFailuresBackOffUpToAMinuteAndASuccessStartsAgain) {
  Initialized();
  std::vector<double> waits;
  for (int i = 0; i < 7; ++i) waits.push_back(SecondsUntilReloadAfterAFailure());
  // The delay doubles with each failure in a row and stops growing at 64 s, so the sixth and
  // seventh waits are equal.
  EXPECT_EQ(waits, (std::vector<double>{2, 4, 8, 16, 32, 64, 64}));
  Events(AdFormat::Interstitial).OnAdLoadedEvent.Raise(kInterstitial, Info(kInterstitial));
  // A successful load sets the attempt count back to 0, and the next failure waits 2 s again.
  EXPECT_EQ(ads->interstitialRetryAttempt, 0);
  EXPECT_EQ(SecondsUntilReloadAfterAFailure(), 2);
  EXPECT_TRUE(log.Has(LogLevel::Debug, "Interstitial failed to load with error code: NoFill"));
}

// The result screen freezes the game while it offers a rewarded advert: the
// retries after a failed load must come all the same.
TEST_F(AdsFormatsTest, TheBackOffCountsRealTimeSoAFrozenGameStillRetries) {
  Initialized();
  Time::SetTimeScale(0);
  EXPECT_EQ(SecondsUntilReloadAfterAFailure(AdFormat::Rewarded), 2);
  EXPECT_EQ(SecondsUntilReloadAfterAFailure(AdFormat::Rewarded), 4);
  // The interstitial waits 2 s although the rewarded advert has already failed twice: each format
  // counts its own failures.
  EXPECT_EQ(SecondsUntilReloadAfterAFailure(AdFormat::Interstitial), 2);
  Time::SetTimeScale(1);
  EXPECT_TRUE(log.Has(LogLevel::Debug, "Rewarded ad failed to load with error code: NoFill"));
}

TEST_F(AdsFormatsTest, ARewardedAdvertPaysOnlyTheLatestRequesterOnce) {
  Initialized();
  int noVideo = 0, firstPaid = 0, latestPaid = 0, closedUnpaid = 0;
  ads->OnVideoLoadedButNoRewardEvent.Add([&] { ++closedUnpaid; });
  ads->OnNoVideoAvailableEvent.Add([&] { ++noVideo; });
  // Nothing is ready yet, so the service must raise the no-video event within the call and ask the
  // SDK to show nothing.
  ads->ShowRewardedAdIfReady();
  EXPECT_EQ(noVideo, 1) << "told before the call returns";
  EXPECT_EQ(sdk->CallCount("show rewarded " + kRewarded), 0);

  sdk->ready[testing::ScriptedAdsSdk::Index(AdFormat::Rewarded)] = true;
  ads->OnUserEarnedRewardEvent.Add([&] { ++firstPaid; });
  // Without this, the first requester's handler would stay listed and be paid for an advert it did
  // not ask for.
  ads->OnUserEarnedRewardEvent.RemoveAll();  // the next requester clears the list first
  ads->OnUserEarnedRewardEvent.Add([&] {
    ++latestPaid;
    // The handler empties the list it is being called from, so raising the event has to cope with
    // removal on the way.
    ads->OnUserEarnedRewardEvent.RemoveAll();
  });
  ads->ShowRewardedAdIfReady();
  EXPECT_EQ(sdk->CallCount("show rewarded " + kRewarded), 1);
  Events(AdFormat::Rewarded).OnAdReceivedRewardEvent.Raise(kRewarded, Info(kRewarded));
  // The SDK reports the reward twice; the list is empty by now, so latestPaid stays at 1.
  Events(AdFormat::Rewarded).OnAdReceivedRewardEvent.Raise(kRewarded, Info(kRewarded));
  sdk->ready[testing::ScriptedAdsSdk::Index(AdFormat::Rewarded)] = false;
  // Closing after a reward must not raise the no-reward event. It clears userHasEarnedReward for
  // the next advert and starts a load: one from initialization plus this one makes 2.
  Events(AdFormat::Rewarded).OnAdHiddenEvent.Raise(kRewarded, Info(kRewarded));
  EXPECT_EQ(firstPaid, 0);
  EXPECT_EQ(latestPaid, 1);
  EXPECT_EQ(closedUnpaid, 0);
  EXPECT_FALSE(ads->userHasEarnedReward);
  EXPECT_EQ(sdk->CallCount("load rewarded " + kRewarded), 2) << "the next advert is loaded";

  // No reward came since the flag was cleared, so this closing counts as unpaid. A load still
  // follows, the third.
  Events(AdFormat::Rewarded).OnAdHiddenEvent.Raise(kRewarded, Info(kRewarded));
  EXPECT_EQ(closedUnpaid, 1) << "closed without its reward";
  EXPECT_EQ(sdk->CallCount("load rewarded " + kRewarded), 3);
}

TEST_F(AdsFormatsTest, EveryPaidImpressionIsReportedAsAdRevenue) {
  auto scriptedAnalytics = std::make_unique<testing::ScriptedAnalyticsSdk>();
  testing::ScriptedAnalyticsSdk* analyticsSdk = scriptedAnalytics.get();
  engine.Use<AnalyticsSdkService>().Replace(std::move(scriptedAnalytics));
  GameObject::Create("Analytics")->AddComponent<AnalyticsManager>();
  // Analytics has to report itself available, and run a frame, before the adverts pay; the events
  // can then be checked in the SDK's list.
  analyticsSdk->AnswerLastCheck(DependencyStatus::Available);
  engine.Step(kFrame);
  Initialized();
  // Four formats raise one paid event each, hence exactly four analytics events.
  for (AdFormat format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::MRec})
    Events(format).OnAdRevenuePaidEvent.Raise("unit", Info("unit", 0.5));
  ASSERT_EQ(analyticsSdk->events.size(), 4u);
  for (const auto& event : analyticsSdk->events) {
    EXPECT_EQ(event.name, "ad_revenue");
    ASSERT_TRUE(event.parameters);
    // Compared as a vector, so the parameters must also come in this order; the revenue is passed
    // on unchanged, with USD as the currency.
    EXPECT_EQ(*event.parameters, (std::vector<AnalyticsParameter>{{"revenue", 0.5},
                                                                  {"currency", "USD"},
                                                                  {"ad_network", "Scripted"},
                                                                  {"ad_unit", "unit"},
                                                                  {"ad_placement", "menu"}}));
  }
}

// No AnalyticsManager exists here; the paid handler must still run through and write its debug
// line.
TEST_F(AdsFormatsTest, WithoutAnalyticsTheRevenueGoesUnreported) {
  Initialized();
  Events(AdFormat::Banner).OnAdRevenuePaidEvent.Raise("unit", Info("unit"));
  EXPECT_TRUE(log.Has(LogLevel::Debug, "Banner ad revenue paid"));
}

TEST_F(AdsFormatsTest, TheMrecPanelShowsOnlyWhatHadLoadedWhenItOpened) {
  Initialized();
  GameObject* panel = GameObject::Create("ExitPopup");
  // Kept off while the viewer is added, so its first activation is the one the test makes.
  panel->SetActive(false);
  panel->AddComponent<MRECViewer>();
  panel->SetActive(true);
  // The advert finishes loading only after the panel has opened; the viewer decides on activation
  // and must not react now.
  Events(AdFormat::MRec).OnAdLoadedEvent.Raise("YOUR_MREC_AD_UNIT_ID", Info("YOUR_MREC_AD_UNIT_ID"));
  EXPECT_EQ(sdk->CallCount("show mrec YOUR_MREC_AD_UNIT_ID"), 0) << "stays empty while open";
  panel->SetActive(false);
  // Closing asks the SDK to hide the MREC even though nothing had been shown.
  EXPECT_EQ(sdk->CallCount("hide mrec YOUR_MREC_AD_UNIT_ID"), 1);
  panel->SetActive(true);
  // By this second opening the advert is loaded, so now it is shown.
  EXPECT_EQ(sdk->CallCount("show mrec YOUR_MREC_AD_UNIT_ID"), 1);
}

TEST_F(AdsFormatsTest, ADestroyedServiceLeavesNoHandlerBehind) {
  Initialized();
  // The SDK outlives the component, so a handler left in its lists would later call into a
  // destroyed object.
  Destroy(ads->gameObject());
  engine.Step(kFrame);
  for (AdFormat format : {AdFormat::AppOpen, AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::MRec}) {
    const AdFormatEvents& e = Events(format);
    EXPECT_TRUE(e.OnAdLoadedEvent.empty() && e.OnAdLoadFailedEvent.empty() && e.OnAdRevenuePaidEvent.empty() &&
                e.OnAdHiddenEvent.empty() && e.OnAdDisplayFailedEvent.empty() && e.OnAdClickedEvent.empty())
        << static_cast<int>(format);
  }
}

}  // namespace
}  // namespace torvu
