// The game's real start-up scenes: the services of the splash carry on into
// the main menu, and the menu's copies of them go.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/network.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/temp_folder.h"
#include "engine/scene/scene_manager.h"
#include "game/core/audio_manager.h"
#include "game/core/player_data_controller.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics_event_script.h"
#include "game/services/analytics_manager.h"
#include "game/services/play_services.h"

namespace torvu {
namespace {

class StartUpScenes : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(DataFolder::SetPath(folder.path()));
    ASSERT_TRUE(PlayerPrefs::Open(folder.path()));
    Network::SetOverride(true);
  }
  void TearDown() override {
    Network::SetOverride(std::nullopt);
    DataFolder::ResetForTests();
  }
  void Load(const std::string& scene) {
    ASSERT_TRUE(SceneManager::LoadScene(scene));
    engine.Step(1.0 / 60);
    engine.Step(1.0 / 60);  // the first frame of the scene: Start runs
    ASSERT_EQ(SceneManager::GetActiveScene(), scene);
  }

  testing::TempFolder folder;
  Engine engine;
};

TEST_F(StartUpScenes, ServicesOfTheSplashLiveOnInTheMenu) {
  Load("Splash");
  AudioManager* audio = AudioManager::Instance();
  AdsManager* ads = AdsManager::Instance();
  AnalyticsManager* analytics = AnalyticsManager::Instance();
  PlayerDataController* saved = PlayerDataController::Instance();
  PlayServices* play = PlayServices::Instance();
  ASSERT_TRUE(audio && ads && analytics && saved && play && AnalyticsEventScript::Instance());

  Load("Menu");
  EXPECT_EQ(AudioManager::Instance(), audio);
  EXPECT_EQ(AdsManager::Instance(), ads);
  EXPECT_EQ(AnalyticsManager::Instance(), analytics);
  EXPECT_EQ(PlayerDataController::Instance(), saved);
  EXPECT_EQ(PlayServices::Instance(), play);
  // The engine-event script is the one case where the newest wins: the menu's
  // own must be alive and in use, not a copy that went with a duplicate.
  ASSERT_NE(AnalyticsEventScript::Instance(), nullptr);
  EXPECT_TRUE(AnalyticsEventScript::Instance()->IsAlive());
  EXPECT_EQ(engine.world().FindObjectsOfType<AudioManager>().size(), 1u);
  EXPECT_EQ(engine.world().FindObjectsOfType<AdsManager>().size(), 1u);
}

}  // namespace
}  // namespace torvu
