#include "packages/ads/offline_ad_network.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "engine/core/engine.h"
#include "engine/script/script_commands.h"

namespace torvu {
namespace {

constexpr double kFrame = 1.0 / 60;

class OfflineAdNetworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    network = engine.Use<AdsSdkService>().offlineNetwork();
    ASSERT_NE(network, nullptr) << "the offline ad network is the default SDK";
    network->OnSdkInitializedEvent.Add([this](const SdkConfiguration& c) { outcomes.push_back(c); });
    network->SetSdkKey("placeholder-key");
  }
  void RunFor(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kFrame) engine.Step(kFrame);
  }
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
  std::vector<SdkConfiguration> outcomes;
};

TEST_F(OfflineAdNetworkTest, InitializationSucceedsAfterAShortRealTimeDelay) {
  network->InitializeSdk();
  RunFor(OfflineAdNetwork::kInitializationSeconds - 0.1);
  EXPECT_TRUE(outcomes.empty());
  EXPECT_FALSE(network->IsInitialized());
  RunFor(0.2);
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_TRUE(outcomes[0].isSuccessfullyInitialized);
  EXPECT_TRUE(network->IsInitialized());
}

TEST_F(OfflineAdNetworkTest, APausedGameDoesNotHoldItBack) {
  engine.time().timeScale = 0;
  network->InitializeSdk();
  RunFor(OfflineAdNetwork::kInitializationSeconds + 0.1);
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_TRUE(outcomes[0].isSuccessfullyInitialized);
}

TEST_F(OfflineAdNetworkTest, EachRequestIsAnsweredOnce) {
  network->InitializeSdk();
  network->InitializeSdk();
  RunFor(2);
  EXPECT_EQ(outcomes.size(), 2u);
}

TEST_F(OfflineAdNetworkTest, FailsWhenToldOrWithoutAKey) {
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

  EXPECT_FALSE(RunScript("ads init maybe", &error));
  EXPECT_NE(error.find("ok or fail"), std::string::npos) << error;
  EXPECT_FALSE(RunScript("ads volume up", &error));
  EXPECT_NE(error.find("unknown ads setting 'volume'"), std::string::npos) << error;
}

TEST_F(OfflineAdNetworkTest, TheScriptCommandNeedsTheOfflineNetwork) {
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
  engine.Use<AdsSdkService>().Replace(std::make_unique<OtherSdk>());
  std::string error;
  EXPECT_FALSE(RunScript("ads init fail", &error));
  EXPECT_NE(error.find("not the offline ad network"), std::string::npos) << error;
}

}  // namespace
}  // namespace torvu
