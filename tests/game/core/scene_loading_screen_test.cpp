#include "game/core/scene_loading_screen.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/temp_folder.h"
#include "engine/scene/scene_manager.h"
#include "game/core/log_capture.h"

namespace torvu {
namespace {

// A holder like the scene controllers: it owns the screen and runs its routine.
class LoadingHolder : public Component {
 public:
  SceneLoadingScreen loading = SceneLoadingScreen::ForSceneChange();
};

class SceneLoadingScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(DataFolder::SetPath(folder.path()));
    ASSERT_TRUE(PlayerPrefs::Open(folder.path()));
    GameObject* screen = GameObject::Create("LoadingScreen");
    screen->SetActive(false);
    holder = GameObject::Create("Holder")->AddComponent<LoadingHolder>();
    holder->loading.loadingScreen = screen;
    holder->loading.loadingProgressText = GameObject::Create("Percent")->AddComponent<Text>();
    holder->loading.loadingMessageText = GameObject::Create("Message")->AddComponent<Text>();
    holder->loading.loadingSlider = GameObject::Create("Bar")->AddComponent<Image>();
    holder->loading.initialFakeLoadingDuration = 1;
  }
  void TearDown() override { DataFolder::ResetForTests(); }

  std::string Message() const { return holder->loading.loadingMessageText->text; }
  std::string Percent() const { return holder->loading.loadingProgressText->text; }
  void Frames(int n, double seconds = 1.0 / 60) {
    for (int i = 0; i < n; ++i) engine.Step(seconds);
  }

  testing::LogCapture log;
  testing::TempFolder folder;
  Engine engine;
  LoadingHolder* holder = nullptr;
};

TEST_F(SceneLoadingScreenTest, FillsForTheWholeDurationThenHandsOverToTheScene) {
  holder->StartCoroutine(holder->loading.Load("Menu"));
  EXPECT_TRUE(holder->loading.loadingScreen->activeSelf());
  Frames(2);  // the first fixed step starts the load and shows the first message
  EXPECT_EQ(Message(), "Initializing...");
  Frames(30);  // about half a second: the real load is long done, the bar is not
  EXPECT_EQ(Message(), "Setting Up Scene...");
  EXPECT_EQ(SceneManager::GetActiveScene(), "");
  Frames(30);
  EXPECT_EQ(Percent(), "100%");
  EXPECT_EQ(Message(), "Completed!");
  EXPECT_FLOAT_EQ(holder->loading.loadingSlider->fillAmount, 1);
  Frames(31);  // half a second of grace, then the menu replaces this scene
  EXPECT_EQ(SceneManager::GetActiveScene(), "Menu");
}

TEST_F(SceneLoadingScreenTest, LongFramesAdvanceTheMessageOneStepAtATime) {
  holder->loading = SceneLoadingScreen::ForSplash();
  holder->loading.initialFakeLoadingDuration = 1;  // a message every 1/15 s
  holder->loading.loadingMessageText = GameObject::Create("Message2")->AddComponent<Text>();
  holder->StartCoroutine(holder->loading.Load("Menu"));
  Frames(1, 0.02);  // to the first fixed step: first message, first frame of filling
  std::vector<std::string> seen{Message()};
  for (int i = 0; i < 4; ++i) {
    Frames(1, 0.2);  // three thresholds pass in each of these frames
    seen.push_back(Message());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Initializing...", "Loading Assets...", "Setting Up Scene...",
                                            "Optimizing Performance...", "Configuring User Interface"}));
}

TEST_F(SceneLoadingScreenTest, ALoadThatCannotFinishLeavesTheScreenAsItWasAndIsLoggedOnce) {
  holder->loading.loadingMessageText->SetText("Establishing Connection");
  holder->StartCoroutine(holder->loading.Load("NoSuchScene"));
  Frames(180);
  EXPECT_TRUE(holder->loading.loadingScreen->activeSelf());
  EXPECT_EQ(Percent(), "") << "no bar fills towards a scene that never comes";
  EXPECT_EQ(Message(), "Establishing Connection");
  EXPECT_EQ(log.Count(LogLevel::Error, "scene 'NoSuchScene' not loaded"), 1);
}

}  // namespace
}  // namespace torvu
