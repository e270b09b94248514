// The HUD's flow: the scene it leaves for, the delayed result screen, the
// freeze while the network is lost, the pause panel and the ambient sound.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/core/random.h"
#include "engine/platform/network.h"
#include "engine/ui/button.h"
#include "game/mission/mission_setup_fixture.h"
#include "game/menus/info_dialoge.h"
#include "game/mission/pause_menu_manager.h"
#include "game/mission/sound_repeater.h"
#include "game/services/ads_manager.h"
#include "game/services/no_internet_popup.h"

namespace torvu {
namespace {

using Prefs = PlayerPrefsManager;

TEST(LeavingTheMission, TheReturnTargetChoosesTheScene) {
  testing::MissionSetupFixture mission;
  // Neither name is the HUD's default, so a match shows that the fields are used.
  mission.hud->canvasSceneName = "Menu";
  mission.hud->gameplaySceneName = "DefendTheBase";
  struct Case {
    int next, mode, storyLevel;
    const char* scene;
  };
  // In these rows only a next of 1 stays in gameplay. Modes 4 and 5 then take gameplaySceneName,
  // while mode 1 chooses between the two story scenes by the stored level: 0, 10 and 30 give the
  // first, 1 and 5 the second.
  const std::vector<Case> cases = {
      {0, 1, 0, "Menu"},          {2, 1, 0, "Menu"},          {3, 1, 4, "Menu"},
      {4, 4, 0, "Menu"},          {7, 1, 0, "Menu"},          {1, 4, 0, "DefendTheBase"},
      {1, 5, 3, "DefendTheBase"}, {1, 1, 0, "StoryOne_Levels"}, {1, 1, 1, "StoryTwo_Levels"},
      {1, 1, 10, "StoryOne_Levels"}, {1, 1, 5, "StoryTwo_Levels"}, {1, 1, 30, "StoryOne_Levels"},
  };
  // One HUD serves all rows because SceneToLoad reads the preferences at each call.
  for (const Case& c : cases) {
    Prefs::SetNext(c.next);
    Prefs::SetMode(c.mode);
    Prefs::SetCurrentLevelOfStoryOne(c.storyLevel);
    EXPECT_EQ(mission.hud->SceneToLoad(), c.scene) << "next " << c.next << ", mode " << c.mode << ", level " << c.storyLevel;
  }
}

TEST(LeavingTheMission, TheDefaultsAreTheFirstStorySceneAndTheMenus) {
  // The scene names are left unset here, and the fresh preference store holds no story level.
  testing::MissionSetupFixture mission;
  Prefs::SetMode(2);
  Prefs::SetNext(1);
  EXPECT_EQ(mission.hud->SceneToLoad(), "StoryOne_Levels");
  Prefs::SetNext(0);
  EXPECT_EQ(mission.hud->SceneToLoad(), "Menus");
  mission.hud->LoadMenuLevel();
  EXPECT_TRUE(mission.hud->loading.loadingScreen->activeSelf());
}

TEST(ResultScreen, ADelayedOpeningWaitsInGameTime) {
  testing::MissionSetupFixture mission;
  mission.hud->GameOver(3);
  mission.Seconds(1);
  Time::SetTimeScale(0);
  // Five frozen seconds must not count: with them the wait would be over at 6 s. Without them it
  // stands at 1 s, then at 2.9 s, still closed, and at 3.1 s, open.
  mission.Seconds(5);
  EXPECT_FALSE(mission.resultScreen->activeSelf());
  Time::SetTimeScale(1);
  mission.Seconds(1.9);
  EXPECT_FALSE(mission.resultScreen->activeSelf());
  mission.Seconds(0.2);
  EXPECT_TRUE(mission.resultScreen->activeSelf());
}

TEST(ResultScreen, AMissionLeftHalfWayLeavesNoFlagsForTheNext) {
  testing::MissionSetupFixture mission;
  Constants::isGameStarted = true;
  Constants::isGameOver = true;
  // The first mission is still alive at this point, so it is the second HUD's waking that clears
  // the flags, not the fixture's destructor.
  GameObject::Create("NextMissionHud")->AddComponent<HudMenuManager>();  // the next gameplay scene, same run
  EXPECT_FALSE(Constants::isGameStarted);
  EXPECT_FALSE(Constants::isGameOver);
}

TEST(InformationPopup, TheHudClosesItAndAMissingOneIsNoFault) {
  testing::MissionSetupFixture mission;
  mission.hud->OnClick_CloseInfoMenu();  // none set: nothing to close
  GameObject* popup = testing::MissionSetupFixture::Child(mission.hud->gameObject(), "InfoPopup", true);
  auto* info = popup->AddComponent<InfoDialoge>();
  info->infoText = testing::MissionSetupFixture::Child(popup, "Text", true)->AddComponent<Text>();
  mission.hud->infoMenu = info;
  // The popup was created switched on, so finding it closed at the end is the HUD's doing.
  info->ShowInformation("You got 1 Grenade!");
  mission.hud->OnClick_CloseInfoMenu();
  EXPECT_FALSE(popup->activeSelf());
}

// ---- The network --------------------------------------------------------

class NetworkWatch : public ::testing::Test {
 protected:
  // The mission's HUD has already woken once, without an ads manager or a popup. The network
  // state, the manager and the popup must all be in place before the HUD is switched on again,
  // because that is when it starts to listen and checks the connection.
  void SetUp() override {
    Network::SetOverride(startOnline);
    ads = GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    GameObject* popupObject = testing::MissionSetupFixture::Child(mission->hud->gameObject(), "NoInternet", false);
    popup = popupObject->AddComponent<NoInternetPopup>();
    retry = testing::MissionSetupFixture::Child(popupObject, "Retry", true)->AddComponent<Button>();
    popup->retryButton = retry;
    mission->hud->noInternetAvailablePopup = popup;
    // Re-enabled, as the scene wakes it with everything in place.
    mission->hud->gameObject()->SetActive(false);
    mission->hud->gameObject()->SetActive(true);
  }
  // Lifts the override, which would otherwise carry over into later tests.
  void TearDown() override { Network::SetOverride(std::nullopt); }
  bool PopupShown() const { return popup->gameObject()->activeSelf(); }
  // Sets the state first, since the check reads it, and calls the check directly instead of
  // clicking the button.
  void PressRetry(bool online) {
    Network::SetOverride(online);
    popup->RetryCheck();
  }

  // Read in SetUp, which gtest calls after the whole object is constructed, so a derived fixture
  // can still change it in its constructor.
  bool startOnline = true;
  // Built in place together with the test object, so it exists before SetUp uses it.
  std::optional<testing::MissionSetupFixture> mission{std::in_place};
  AdsManager* ads = nullptr;
  NoInternetPopup* popup = nullptr;
  Button* retry = nullptr;
};

TEST_F(NetworkWatch, LosingTheNetworkFreezesPlayUntilARetryFindsIt) {
  EXPECT_FALSE(PopupShown());
  // No frame is stepped in this test: the freeze and the release both have to take effect within
  // the call.
  ads->OnInternetStatusChanged.Raise(false);
  EXPECT_TRUE(PopupShown());
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(mission->hud->errorOnInternet);

  ads->OnInternetStatusChanged.Raise(true);  // only a retry lets the game go on
  EXPECT_TRUE(PopupShown());
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);

  PressRetry(false);
  EXPECT_TRUE(PopupShown());
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  PressRetry(true);
  EXPECT_FALSE(PopupShown());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(mission->hud->errorOnInternet);
}

TEST_F(NetworkWatch, ADisabledHudNoLongerListens) {
  mission->hud->gameObject()->SetActive(false);
  ads->OnInternetStatusChanged.Raise(false);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(mission->hud->errorOnInternet);
}

class OfflineStart : public NetworkWatch {
 protected:
  OfflineStart() { startOnline = false; }
};

TEST_F(OfflineStart, AMissionOpenedWithoutNetworkShowsThePopupWithoutFreezing) {
  EXPECT_TRUE(PopupShown());
  EXPECT_TRUE(mission->hud->errorOnInternet);
  // Unlike a loss during play, which sets the time scale to 0, a start without network raises the
  // error and the popup but lets time run.
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  PressRetry(true);
  EXPECT_FALSE(PopupShown());
}

// ---- Pause ----------------------------------------------------------------

class PausePanel : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* panel = testing::MissionSetupFixture::Child(mission.hud->gameObject(), "PauseMenu", false);
    pause = panel->AddComponent<PauseMenuManager>();
    pause->hudMenu = mission.hud;
    mission.hud->gamePauseMenu = panel;
    // Starts audible, so that a volume of 0 later on is the pause's work.
    AudioListener::SetVolume(1);
  }
  testing::MissionSetupFixture mission;
  PauseMenuManager* pause = nullptr;
};

TEST_F(PausePanel, FreezesAndSilencesAndResumesWithTheStoredSound) {
  for (int sound : {PlayerPrefsManager::Yes, PlayerPrefsManager::No}) {
    Prefs::SetSound(sound);
    AudioListener::SetVolume(1);
    mission.hud->OnClick_PauseMenu();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0);
    pause->OnClick_ResumeGame();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(pause->gameObject()->activeSelf());
    // The volume was 1 before both pauses, yet with the sound stored as off it stays 0: resuming
    // follows the preference, not the volume from before the pause.
    EXPECT_FLOAT_EQ(AudioListener::volume(), sound == PlayerPrefsManager::Yes ? 1 : 0) << "sound " << sound;
  }
}

TEST_F(PausePanel, RetryLeadsToLevelSelectionFromAStoryElseToModeSelection) {
  struct Case {
    int mode, next;
  };
  // Only mode 1 gives 3, the others give 4. SceneToLoad answers both values with the menu scene in
  // the return target test above.
  for (const Case& c : {Case{1, 3}, Case{2, 4}, Case{4, 4}, Case{5, 4}}) {
    Prefs::SetMode(c.mode);
    mission.hud->OnClick_PauseMenu();
    pause->OnClick_Retry();
    EXPECT_EQ(Prefs::GetNext(), c.next) << "mode " << c.mode;
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0);  // the menu's settings switch it back
    EXPECT_TRUE(mission.hud->loading.loadingScreen->activeSelf());
    // Nothing here really leaves the scene, so the panel is closed by hand for the next round to
    // open again.
    pause->gameObject()->SetActive(false);
  }
  // The last round left next at 4, so the 0 below has to come from OnClick_Menu.
  mission.hud->OnClick_PauseMenu();
  pause->OnClick_Menu();
  EXPECT_EQ(Prefs::GetNext(), 0);
}

// ---- The ambient sound -----------------------------------------------------

TEST(AmbientSound, TheModeSoundThenRandomClipsAtOneSteadyInterval) {
  for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    testing::MissionSetupFixture mission;
    // Each seed gets a fresh mission and is set before the repeater exists, so that its random
    // choices follow from the seed.
    Random::InitState(seed);
    GameObject* object = GameObject::Create("Ambient");
    object->SetActive(false);
    auto* source = object->AddComponent<AudioSource>();
    // Keeps the source from starting by itself when it wakes; what is heard is then the repeater's
    // choice.
    source->playOnAwake = false;
    auto* repeater = object->AddComponent<SoundRepeater>();
    repeater->audioSource = source;
    repeater->startTime = 0;
    repeater->delayTime = 3;
    repeater->mainModeSound = testing::ToneClip("main", 300);
    repeater->audioClips = {testing::ToneClip("crow", 500), testing::ToneClip("wind", 700)};
    object->SetActive(true);

    std::vector<double> clipTimes;
    // Played() keeps the whole list, so this marks how far it has been read, and each new sound is
    // timed in the frame in which it turns up.
    std::size_t heard = 0;
    // Thirty seconds of play. The game starts at frame 60, one second in, which is why 1.0 is
    // taken off the times below.
    for (int frame = 0; frame < 60 * 30; ++frame) {
      if (frame == 60) HudMenuManager::onGameStart().Raise();
      mission.Frames(1);
      const auto played = mission.sound.Played();
      for (; heard < played.size(); ++heard) {
        if (played[heard] == "main") EXPECT_NEAR(Time::time() - 1.0, 1.5, 0.05) << "seed " << seed;
        else if (played[heard] != "click") clipTimes.push_back(Time::time());
      }
    }
    // Also guards the indexing below. Even at the longest interval of 5 s, clips at 2.5, 7.5,
    // 12.5, 17.5, 22.5 and 27.5 s make six.
    ASSERT_GE(clipTimes.size(), 5u) << "seed " << seed;
    EXPECT_NEAR(clipTimes[0] - 1.0, 1.5, 0.05) << "seed " << seed;  // at once after the mode sound
    // Measured from the second clip to the third, since the first one is tied to the mode sound.
    // With a delayTime of 3 it may be 3, 4 or 5 s, and the loop below demands that it stays the
    // same for the rest of the run.
    const double interval = clipTimes[2] - clipTimes[1];
    EXPECT_TRUE(std::abs(interval - 3) < 0.05 || std::abs(interval - 4) < 0.05 || std::abs(interval - 5) < 0.05)
        << "seed " << seed << ": " << interval;
    for (std::size_t i = 2; i < clipTimes.size(); ++i)
      EXPECT_NEAR(clipTimes[i] - clipTimes[i - 1], interval, 0.05) << "seed " << seed;
  }
}

TEST(AmbientSound, NothingPlaysWhenDisabledBeforeTheStart) {
  testing::MissionSetupFixture mission;
  GameObject* object = GameObject::Create("Ambient");
  auto* source = object->AddComponent<AudioSource>();
  auto* repeater = object->AddComponent<SoundRepeater>();
  repeater->audioSource = source;
  repeater->mainModeSound = testing::ToneClip("main", 300);
  // The repeater has been awake until now, so it must stop reacting to the game start when it is
  // switched off.
  object->SetActive(false);
  HudMenuManager::onGameStart().Raise();
  // Longer than the 1.5 s after which the test above hears the mode sound, so one that was merely
  // late would still be caught.
  mission.Seconds(5);
  for (const std::string& name : mission.sound.Played()) EXPECT_NE(name, "main");
}

}  // namespace
}  // namespace torvu
