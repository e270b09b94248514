/*
 * Wakes the splash in a small hand-built scene and follows its start: it resets process state,
 * writes the first-run defaults or keeps the store, then checks the network and starts the ads and
 * the load. A test puts its preferences and network state in place first, calls StartSplash, and
 * steps the engine for whatever takes time. A scripted ads SDK counts the initialize calls, and
 * the network state is overridden, so the real ones play no part. Network override, application
 * state and data folder are global, so TearDown puts them back.
 */
#include "game/core/splash.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/application.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/network.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/temp_folder.h"
#include "engine/ui/button.h"
#include "game/core/player_prefs_manager.h"
#include "game/services/ads_manager.h"
#include "game/services/no_internet_popup.h"
#include "game/services/scripted_sdks.h"

namespace torvu {
namespace {

using Prefs = PlayerPrefsManager;
constexpr double kFrame = 1.0 / 60;

class SplashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(DataFolder::SetPath(folder.path()));
    ASSERT_TRUE(PlayerPrefs::Open(folder.path()));
    Application::ResetForTests();
    auto scripted = std::make_unique<testing::ScriptedAdsSdk>();
    // The raw pointer is taken before the move, as the unique_ptr is empty afterwards. The
    // engine's service owns the SDK from then on, and the tests only read its counters.
    ads = scripted.get();
    engine.Use<AdsSdkService>().Replace(std::move(scripted));
    Network::SetOverride(true);
  }
  void TearDown() override {
    Network::SetOverride(std::nullopt);
    Application::ResetForTests();
    DataFolder::ResetForTests();
  }

  // The splash scene in small: the ads service, the popup and the splash,
  // wired up before they wake.
  Splash* StartSplash(bool deleteAllWhenStart = false) {
    GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    GameObject* popupPanel = GameObject::Create("NoInternetPopup");
    popupPanel->SetActive(false);
    auto* popup = popupPanel->AddComponent<NoInternetPopup>();
    GameObject* retry = GameObject::Create("Retry");
    retry->transform().SetParent(&popupPanel->transform());
    retryButton = retry->AddComponent<Button>();
    popup->retryButton = retryButton;

    GameObject* object = GameObject::Create("Splash");
    // Kept inactive while the fields are set, because activation runs the start-up work and
    // deleteAllWhenStart has to be known by then. That work is done when StartSplash returns, so
    // some tests check its results without stepping a frame.
    object->SetActive(false);
    auto* splash = object->AddComponent<Splash>();
    splash->deleteAllWhenStart = deleteAllWhenStart;
    splash->noInternetPopup = popup;
    splash->noInternetAvailablePopup = popupPanel;
    splash->loading.loadingMessageText = GameObject::Create("Message")->AddComponent<Text>();
    object->SetActive(true);
    return splash;
  }
  void RunFor(double seconds) {
    // Adding 0.5 rounds to the nearest whole frame: 0.4 s is 24 frames, even if the division gives
    // slightly less than 24.
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) engine.Step(kFrame);
  }
  std::string Message(Splash* splash) const { return splash->loading.loadingMessageText->text; }

  testing::TempFolder folder;
  Engine engine;
  testing::ScriptedAdsSdk* ads = nullptr;
  Button* retryButton = nullptr;
};

TEST_F(SplashTest, PreparesTheProcessOnEveryStart) {
  Time::SetTimeScale(0);
  // With the flag set, the store is not erased. On a first run Next would read 0 for that reason
  // alone, and the reset would go unproven.
  Prefs::SetFirstRun(Prefs::Yes);
  Prefs::SetNext(3);
  StartSplash();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(Application::SleepTimeoutNever()) << "the screen may not dim while the game runs";
  EXPECT_EQ(Prefs::GetNext(), 0);
}

TEST_F(SplashTest, TheFirstRunWritesTheDefaultsAndSetsTheQualityLevelWithoutExpensiveChanges) {
  // Starts at a level other than the expected 0, so that the change can be seen.
  Application::SetQualityLevel(4);
  Prefs::SetRateGame(Prefs::Yes);  // left by a store whose first-run flag reads 0
  StartSplash();
  EXPECT_EQ(Prefs::GetFirstRun(), Prefs::Yes);
  EXPECT_EQ(Prefs::GetCash(), 100);
  EXPECT_EQ(Prefs::GetPlayerName(), "Torvu Valkar");
  EXPECT_FALSE(PlayerPrefs::HasKey("RateGame")) << "the defaults start from an erased store";
  EXPECT_EQ(Application::QualityLevel(), 0);
  EXPECT_FALSE(Application::QualityExpensiveChangesApplied());
}

TEST_F(SplashTest, AnyFirstRunFlagOtherThanZeroKeepsTheStore) {
  for (int flag : {3, 1, -1}) {
    SCOPED_TRACE(flag);
    // The rounds share one store and SetCash adds, so without erasing it the second round would
    // read 777 + 777 = 1554.
    Prefs::DeleteAllData();
    Application::SetQualityLevel(4);
    Prefs::SetFirstRun(flag);
    Prefs::SetCash(777);
    Splash* splash = StartSplash();
    EXPECT_EQ(Prefs::GetFirstRun(), flag);
    EXPECT_EQ(Prefs::GetCash(), 777);
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayerName"));
    EXPECT_EQ(Application::QualityLevel(), 4) << "the engine's quality level is set on the first run only";
    // The next round builds its own splash and ads manager in the same engine, so this round's are
    // destroyed and a frame is run first.
    Destroy(splash->gameObject());
    Destroy(AdsManager::Instance()->gameObject());
    engine.Step(kFrame);
  }
}

// A flag that is there but holds no int was damaged, not never written: the
// player's store is kept, and the store logs what the flag holds when it
// reads the file.
TEST_F(SplashTest, AFirstRunFlagOfAnotherKindIsNoFirstRun) {
  struct Case {
    std::function<void()> damage;
    const char* logged;
  };
  // The text '0' and the float 0 are the telling cases: taken as the number zero, they would look
  // like a first run and the player's store would be erased.
  const Case cases[] = {
      {[] { PlayerPrefs::SetString(Prefs::FirstRunPref, "x"); }, "holds the text 'x' where an int is kept"},
      {[] { PlayerPrefs::SetFloat(Prefs::FirstRunPref, 2.5f); }, "holds the float 2.5 where an int is kept"},
      {[] { PlayerPrefs::SetString(Prefs::FirstRunPref, "0"); }, "holds the text '0' where an int is kept"},
      {[] { PlayerPrefs::SetFloat(Prefs::FirstRunPref, 0.0f); }, "holds the float 0 where an int is kept"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.logged);
    Prefs::DeleteAllData();
    each.damage();
    Prefs::SetCash(1690);
    Prefs::SetLevelsOfStory_One(4);
    std::vector<std::string> errors;
    // The sink is in place only while the store reads the file. It refers to errors, which is
    // local to this round, so it has to be removed before the round ends.
    Log::SetSink([&](LogLevel level, std::string_view line) {
      if (level == LogLevel::Error) errors.emplace_back(line);
    });
    ASSERT_TRUE(PlayerPrefs::Open(folder.path()));  // commits, then reads the file again
    Log::SetSink({});
    Splash* splash = StartSplash();
    EXPECT_EQ(Prefs::GetCash(), 1690);
    EXPECT_EQ(Prefs::GetLevelsOfStory_One(), 4);
    EXPECT_FALSE(PlayerPrefs::HasKey(Prefs::PlayerName)) << "no defaults written";
    // Other errors may be logged as well; one line with both the key and its damaged value is
    // enough.
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const std::string& line) {
      return line.find(std::string("'FirstRunTorvu' ") + each.logged) != std::string::npos;
    })) << (errors.empty() ? "nothing logged" : errors.front());
    Destroy(splash->gameObject());
    Destroy(AdsManager::Instance()->gameObject());
    engine.Step(kFrame);
  }
}

TEST_F(SplashTest, DeleteAllWhenStartErasesTheStoreAndWritesTheDefaultsAgain) {
  // The flag says this is no first run, so only deleteAllWhenStart can cause the erasing. The cash
  // shows the order: SetCash adds, and defaults written onto the old store would not bring 5000
  // down to 100.
  Prefs::SetFirstRun(Prefs::Yes);
  Prefs::SetCash(5000);
  Prefs::SetPlayerName("Brynja");
  Prefs::SetRateGame(Prefs::Yes);
  StartSplash(/*deleteAllWhenStart=*/true);
  EXPECT_EQ(Prefs::GetFirstRun(), Prefs::Yes);
  EXPECT_EQ(Prefs::GetCash(), 100);
  EXPECT_EQ(Prefs::GetPlayerName(), "Torvu Valkar");
  EXPECT_FALSE(PlayerPrefs::HasKey("RateGame"));
  EXPECT_EQ(Prefs::GetNext(), 0);
}

TEST_F(SplashTest, ChecksTheNetworkHalfASecondAfterStartThenStartsTheAdsAndTheLoad) {
  Splash* splash = StartSplash();
  engine.Step(kFrame);
  EXPECT_EQ(Message(splash), "Establishing Connection");
  // With the first frame this makes 25 frames, about 0.42 s, just short of the check. The next 0.2
  // s brings it to about 0.62 s, past the half second.
  RunFor(0.4);
  EXPECT_EQ(ads->initializeCalls, 0);
  RunFor(0.2);
  EXPECT_EQ(ads->initializeCalls, 1);
  RunFor(0.1);
  EXPECT_EQ(Message(splash), "Initializing...");
}

TEST_F(SplashTest, WithoutNetworkThePopupStaysUntilARetryFindsIt) {
  Network::SetOverride(false);
  Splash* splash = StartSplash();
  RunFor(1);
  EXPECT_TRUE(splash->errorOnInternet);
  EXPECT_TRUE(splash->noInternetAvailablePopup->activeSelf());
  EXPECT_EQ(ads->initializeCalls, 0);

  // Still offline, so this retry must change nothing: the popup stays up and the load does not
  // begin.
  retryButton->Press();
  RunFor(1);
  EXPECT_TRUE(splash->noInternetAvailablePopup->activeSelf());
  EXPECT_EQ(Message(splash), "Establishing Connection");

  Network::SetOverride(true);
  retryButton->Press();
  // No frame is run between the press and these checks, so the retry must close the popup and
  // start the ads within the press itself. Only the load's first message needs further frames.
  EXPECT_FALSE(splash->errorOnInternet);
  EXPECT_FALSE(splash->noInternetAvailablePopup->activeSelf());
  EXPECT_EQ(ads->initializeCalls, 1) << "the retry that finds the network starts the ads SDK";
  RunFor(0.1);
  EXPECT_EQ(Message(splash), "Initializing...");
}

}  // namespace
}  // namespace torvu
