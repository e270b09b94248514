/*
 * Drives the offline ad network with an engine stepped at 60 frames a second and checks what it
 * reports through its events. The base fixture takes the network from the engine's ad service,
 * collects initialization results and sets a key; the formats fixture finishes initialization
 * first and then logs the rewarded adverts. Answers to initialization and load requests arrive
 * while the engine steps, so a test makes a request, runs time forward and then reads the
 * collected list. Script lines go through the registered "ads" command and change the settings of
 * that same network.
 */
#include "packages/ads/offline_ad_network.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/script/script_commands.h"
#include "engine/ui/text.h"

namespace torvu {
namespace {

constexpr double kFrame = 1.0 / 60;

class OfflineAdNetworkTest : public ::testing::Test {
 protected:
  // The setup is here and not in a constructor because the fatal ASSERT_NE needs a void function
  // to return from.
  void SetUp() override {
    network = engine.Use<AdsSdkService>().offlineNetwork();
    ASSERT_NE(network, nullptr) << "the offline ad network is the default SDK";
    network->OnSdkInitializedEvent.Add([this](const SdkConfiguration& c) { outcomes.push_back(c); });
    network->SetSdkKey("placeholder-key");
  }
  // Adds up frames until the time is covered, so a part frame rounds up: 0.11 s takes 7 frames.
  // The 1e-9 keeps rounding in the sum from adding one more, so 1 s is 60 frames.
  void RunFor(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kFrame) engine.Step(kFrame);
  }
  // Returns false with a text in `error` both when the command is not registered and when it
  // refuses the line. The context lends the command a way to step this same engine; what it prints
  // to `out` is dropped.
  bool RunScript(const std::string& text, std::string* error) {
    std::ostringstream out;
    ScriptContext context{engine, out, kFrame, [this](int frames) {
                            for (int i = 0; i < frames; ++i) engine.Step(kFrame);
                          }};
    const ScriptCommands::Entry* command = ScriptCommands::Find("ads");
    if (!command) {
      *error = "no ads command";
      return false;
    }
    return command->run(context, ScriptLine::Parse(text), error);
  }

  Engine engine;
  OfflineAdNetwork* network = nullptr;
  // Google Test builds a new fixture for each test, so this holds only the answers of the running
  // test, in the order they came.
  std::vector<SdkConfiguration> outcomes;
};

TEST_F(OfflineAdNetworkTest, InitializationSucceedsAfterAShortRealTimeDelay) {
  network->InitializeSdk();
  // Stops 0.1 s short of the delay and then goes 0.1 s past it, which leaves about six frames of
  // room on either side.
  RunFor(OfflineAdNetwork::kInitializationSeconds - 0.1);
  EXPECT_TRUE(outcomes.empty());
  EXPECT_FALSE(network->IsInitialized());
  RunFor(0.2);
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_TRUE(outcomes[0].isSuccessfullyInitialized);
  EXPECT_TRUE(network->IsInitialized());
}

TEST_F(OfflineAdNetworkTest, APausedGameDoesNotHoldItBack) {
  // With the time scale at zero scaled time stands still, so an answer can come only if the delay
  // is counted in unscaled time.
  engine.time().timeScale = 0;
  network->InitializeSdk();
  RunFor(OfflineAdNetwork::kInitializationSeconds + 0.1);
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_TRUE(outcomes[0].isSuccessfullyInitialized);
}

TEST_F(OfflineAdNetworkTest, EachRequestIsAnsweredOnce) {
  network->InitializeSdk();
  // Asked again while the first request is still waiting: the two are not merged, and each gets
  // its own answer.
  network->InitializeSdk();
  RunFor(2);
  EXPECT_EQ(outcomes.size(), 2u);
}

TEST_F(OfflineAdNetworkTest, FailsWhenToldOrWithoutAKey) {
  // The setting is taken at the moment of the request. It is switched back before any frame runs,
  // yet the first outcome is still the failure.
  network->SetInitializationFails(true);
  network->InitializeSdk();
  network->SetInitializationFails(false);  // too late for the request already made
  RunFor(1);
  network->SetSdkKey("");
  network->InitializeSdk();
  RunFor(1);
  ASSERT_EQ(outcomes.size(), 2u);
  EXPECT_FALSE(outcomes[0].isSuccessfullyInitialized);
  EXPECT_NE(outcomes[0].failureReason.find("told to fail"), std::string::npos);
  EXPECT_FALSE(outcomes[1].isSuccessfullyInitialized);
  EXPECT_NE(outcomes[1].failureReason.find("no SDK key"), std::string::npos);
  EXPECT_FALSE(network->IsInitialized());
}

TEST_F(OfflineAdNetworkTest, AHandlerMayAskAgain) {
  int asked = 0;
  // Makes a new request while the network is still raising the event for the last one. The counter
  // lets only the first answer ask again; without it every answer would start another request.
  network->OnSdkInitializedEvent.Add([&](const SdkConfiguration&) {
    if (++asked == 1) network->InitializeSdk();
  });
  network->InitializeSdk();
  RunFor(2);
  EXPECT_EQ(outcomes.size(), 2u);
}

TEST_F(OfflineAdNetworkTest, TheScriptCommandSetsTheOutcome) {
  std::string error;
  ASSERT_TRUE(RunScript("ads init fail", &error)) << error;
  EXPECT_TRUE(network->InitializationFails());
  ASSERT_TRUE(RunScript("ads init ok", &error)) << error;
  EXPECT_FALSE(network->InitializationFails());

  // Two different refusals: a known setting with a bad value names the values it takes, while an
  // unknown setting is named itself.
  EXPECT_FALSE(RunScript("ads init maybe", &error));
  EXPECT_NE(error.find("ok or fail"), std::string::npos) << error;
  EXPECT_FALSE(RunScript("ads volume up", &error));
  EXPECT_NE(error.find("unknown ads setting 'volume'"), std::string::npos) << error;
}

TEST_F(OfflineAdNetworkTest, TheScriptCommandNeedsTheOfflineNetwork) {
  // Only its type matters: the bodies are empty so that the class can be created, and it is not an
  // OfflineAdNetwork.
  class OtherSdk final : public AdsSdk {
    void SetSdkKey(const std::string&) override {}
    void InitializeSdk() override {}
    bool IsInitialized() const override { return false; }
    bool IsAdReady(AdFormat, const std::string&) const override { return false; }
    void LoadAd(AdFormat, const std::string&) override {}
    void ShowAd(AdFormat, const std::string&) override {}
    void CreateAdView(AdFormat, const std::string&, AdViewPosition) override {}
    void ShowAdView(AdFormat, const std::string&) override {}
    void HideAdView(AdFormat, const std::string&) override {}
    void ShowMediationDebugger() override {}
  };
  // The command must look at the SDK in place when it runs, not at the one the engine started
  // with.
  engine.Use<AdsSdkService>().Replace(std::make_unique<OtherSdk>());
  std::string error;
  EXPECT_FALSE(RunScript("ads init fail", &error));
  EXPECT_NE(error.find("not the offline ad network"), std::string::npos) << error;
}

// Records what the network tells about the adverts of one format.
struct FormatLog {
  std::vector<std::string> events;
  // The handlers keep a pointer to this log, so it must not move after this call and must be alive
  // whenever one of the events is raised.
  void Watch(AdFormatEvents& e) {
    // Makes a handler that records a fixed word, for the events that pass a unit and its AdInfo.
    // The two failure events carry an AdError as well or instead, so they have handlers of their
    // own below.
    auto note = [this](const char* what) {
      return [this, what](const std::string&, const AdInfo&) { events.push_back(what); };
    };
    e.OnAdLoadedEvent.Add(note("loaded"));
    e.OnAdDisplayedEvent.Add(note("displayed"));
    e.OnAdRevenuePaidEvent.Add(note("paid"));
    e.OnAdReceivedRewardEvent.Add(note("reward"));
    e.OnAdHiddenEvent.Add(note("hidden"));
    e.OnAdLoadFailedEvent.Add([this](const std::string&, const AdError& error) {
      events.push_back(std::string("load failed ") + AdErrorCodeName(error.code));
    });
    e.OnAdDisplayFailedEvent.Add([this](const std::string&, const AdError&, const AdInfo&) {
      events.push_back("display failed");
    });
  }
};

class OfflineAdFormatsTest : public OfflineAdNetworkTest {
 protected:
  // Initialization is over before the test body starts; the extra frame covers rounding at the end
  // of the delay. The log is attached last and sees rewarded events only.
  void SetUp() override {
    OfflineAdNetworkTest::SetUp();
    network->InitializeSdk();
    RunFor(OfflineAdNetwork::kInitializationSeconds + kFrame);
    rewarded.Watch(network->Events(AdFormat::Rewarded));
  }
  void LoadRewarded() {
    network->LoadAd(AdFormat::Rewarded, "rewarded");
    RunFor(OfflineAdNetwork::kLoadSeconds + kFrame);
  }
  // Drops the error text, for lines where only acceptance matters.
  bool RunScriptLine(const std::string& line) {
    std::string error;
    return RunScript(line, &error);
  }
  FormatLog rewarded;
};

TEST_F(OfflineAdFormatsTest, AnAdvertLoadsAfterAShortDelayOrFailsWithoutFill) {
  network->LoadAd(AdFormat::Rewarded, "rewarded");
  RunFor(OfflineAdNetwork::kLoadSeconds - 0.1);
  EXPECT_FALSE(network->IsAdReady(AdFormat::Rewarded, "rewarded"));
  RunFor(0.2);
  EXPECT_TRUE(network->IsAdReady(AdFormat::Rewarded, "rewarded"));
  // Readiness belongs to the single ad unit, not to the whole format.
  EXPECT_FALSE(network->IsAdReady(AdFormat::Rewarded, "another unit"));
  ASSERT_TRUE(RunScriptLine("ads fill off"));
  network->LoadAd(AdFormat::Interstitial, "interstitial");
  // Attaching the log after the request loses nothing, since the answer comes only once frames
  // run.
  FormatLog interstitial;
  interstitial.Watch(network->Events(AdFormat::Interstitial));
  RunFor(OfflineAdNetwork::kLoadSeconds + kFrame);
  EXPECT_EQ(interstitial.events, std::vector<std::string>{"load failed NoFill"});
  EXPECT_EQ(rewarded.events, std::vector<std::string>{"loaded"});
}

TEST_F(OfflineAdFormatsTest, ARewardedAdvertGrantsItsRewardWhenTheCountdownEnds) {
  LoadRewarded();
  network->ShowAd(AdFormat::Rewarded, "rewarded");
  EXPECT_NE(network->FormatStates().find("Rewarded: showing"), std::string::npos);
  // Just before the countdown ends the advert has been displayed and paid for, but the reward is
  // still held back. It must come before "hidden", which closing the advert causes.
  RunFor(OfflineAdNetwork::kCountdownSeconds - 0.1);
  EXPECT_EQ(rewarded.events, (std::vector<std::string>{"loaded", "displayed", "paid"}));
  RunFor(0.2);
  network->CloseShownAdvert();
  EXPECT_EQ(rewarded.events, (std::vector<std::string>{"loaded", "displayed", "paid", "reward", "hidden"}));
  EXPECT_FALSE(network->IsAdReady(AdFormat::Rewarded, "rewarded")) << "one advert, one show";
}

TEST_F(OfflineAdFormatsTest, ClosedEarlyOrToldNotToItGrantsNoReward) {
  // The two ways to miss the reward: with rewards on the advert is closed after 1 s, before the
  // countdown is over; with rewards off the whole countdown passes and still nothing is granted.
  for (const char* setting : {"ads reward on", "ads reward off"}) {
    SCOPED_TRACE(setting);
    ASSERT_TRUE(RunScriptLine(setting));
    // Both passes share one log, so it is emptied to let each match the same full list.
    rewarded.events.clear();
    LoadRewarded();
    network->ShowAd(AdFormat::Rewarded, "rewarded");
    RunFor(std::string(setting) == "ads reward on" ? 1.0 : OfflineAdNetwork::kCountdownSeconds + 0.5);
    network->CloseShownAdvert();
    EXPECT_EQ(rewarded.events, (std::vector<std::string>{"loaded", "displayed", "paid", "hidden"}));
  }
}

TEST_F(OfflineAdFormatsTest, AShowCanFailToDisplay) {
  // Nothing is loaded yet, so this show fails at once and gives the first "display failed". The
  // later one comes from the script setting, with an advert that was ready.
  network->ShowAd(AdFormat::Rewarded, "rewarded");
  LoadRewarded();
  ASSERT_TRUE(RunScriptLine("ads display fail"));
  network->ShowAd(AdFormat::Rewarded, "rewarded");
  EXPECT_EQ(rewarded.events, (std::vector<std::string>{"display failed", "loaded", "display failed"}));
  // A failed show uses the advert up too, so it has to be loaded again.
  EXPECT_FALSE(network->IsAdReady(AdFormat::Rewarded, "rewarded"));
  for (const char* bad : {"ads display maybe", "ads fill yes", "ads volume on"}) {
    std::string error;
    EXPECT_FALSE(RunScript(bad, &error)) << bad;
  }
}

TEST_F(OfflineAdFormatsTest, ABannerIsPaidEachTimeItIsShownAfterLoading) {
  FormatLog banner;
  banner.Watch(network->Events(AdFormat::Banner));
  network->CreateAdView(AdFormat::Banner, "banner", AdViewPosition::TopCenter);
  // Shown before its load has finished, so nothing is paid yet. The wish is kept: "loaded" is
  // followed by the first "paid", and hiding and showing again brings the second.
  network->ShowAdView(AdFormat::Banner, "banner");
  EXPECT_TRUE(banner.events.empty());
  RunFor(OfflineAdNetwork::kLoadSeconds + kFrame);
  network->HideAdView(AdFormat::Banner, "banner");
  network->ShowAdView(AdFormat::Banner, "banner");
  EXPECT_EQ(banner.events, (std::vector<std::string>{"loaded", "paid", "paid"}));
  EXPECT_FALSE(network->IsAdReady(AdFormat::Banner, "banner")) << "banners are not asked whether they are ready";
}

TEST_F(OfflineAdFormatsTest, TheTestSuiteListsEveryFormatsStateAsItChanges) {
  // Opened before the states change, so the panel has to update its text and cannot just print the
  // states it was built with.
  network->ShowMediationDebugger();
  LoadRewarded();
  // No frame runs after this call, so Interstitial is still loading, and the panel must show that
  // without waiting for the next frame.
  network->LoadAd(AdFormat::Interstitial, "interstitial");
  const std::string expected =
      "App-open: not loaded\nBanner: not loaded\nInterstitial: loading\nRewarded: ready\nMREC: not loaded";
  EXPECT_EQ(network->FormatStates(), expected);
  GameObject* suite = GameObject::Find("MediationTestSuite");
  ASSERT_NE(suite, nullptr);
  bool shown = false;
  for (Text* label : suite->GetComponentsInChildren<Text>()) shown = shown || label->text == expected;
  EXPECT_TRUE(shown) << "the panel follows the states";
}

}  // namespace
}  // namespace torvu
