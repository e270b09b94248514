/*
 * Opens NoInternetPopup, presses its retry button and checks the answers that OnRetryAction
 * raises. The fixture wires the popup up while it is inactive, Network::SetOverride decides
 * whether the network counts as reachable, and each raised answer is appended to `answers`, so
 * both the number of checks and their results can be compared.
 */
#include "game/services/no_internet_popup.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/network.h"
#include "engine/ui/button.h"
#include "game/core/log_capture.h"
#include "game/services/ads_manager.h"

namespace torvu {
namespace {

class NoInternetPopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* object = GameObject::Create("NoInternetPopup");
    // Kept inactive so that the button is assigned before the popup first opens. The
    // missing-button test depends on this too: it takes the button away before any activation.
    object->SetActive(false);
    popup = object->AddComponent<NoInternetPopup>();
    GameObject* retry = GameObject::Create("Retry");
    retry->transform().SetParent(&object->transform());
    retryButton = retry->AddComponent<Button>();
    popup->retryButton = retryButton;
    popup->OnRetryAction.Add([this](bool reachable) { answers.push_back(reachable); });
  }
  // The override is static and would otherwise carry over into later tests.
  void TearDown() override { Network::SetOverride(std::nullopt); }

  void OpenAndClose(int times) {
    for (int i = 0; i < times; ++i) {
      popup->gameObject()->SetActive(true);
      engine.Step(1.0 / 60);
      popup->gameObject()->SetActive(false);
    }
  }

  testing::LogCapture log;
  Engine engine;
  NoInternetPopup* popup = nullptr;
  Button* retryButton = nullptr;
  std::vector<bool> answers;
};

TEST_F(NoInternetPopupTest, EachPressRunsOneCheckHoweverOftenThePopupOpened) {
  GameObject::Create("AdsManager")->AddComponent<AdsManager>();
  // If each opening added a listener that closing did not remove, a single press would append
  // several answers instead of one.
  OpenAndClose(3);
  popup->gameObject()->SetActive(true);

  Network::SetOverride(false);
  retryButton->Press();
  EXPECT_EQ(answers, std::vector<bool>{false});

  Network::SetOverride(true);
  retryButton->Press();
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

TEST_F(NoInternetPopupTest, WithoutTheAdsServiceTheNetworkIsAskedDirectly) {
  ASSERT_EQ(AdsManager::Instance(), nullptr);
  popup->gameObject()->SetActive(true);
  Network::SetOverride(true);
  retryButton->Press();
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_TRUE(log.Has(LogLevel::Error, "no ads service"));
}

TEST_F(NoInternetPopupTest, AMissingRetryButtonIsLoggedNotFatal) {
  popup->retryButton = nullptr;
  popup->gameObject()->SetActive(true);
  EXPECT_TRUE(log.Has(LogLevel::Error, "has no retry button"));
}

}  // namespace
}  // namespace torvu
