/*
 * Loads a scene behind a bar that follows elapsed time, not the engine's real progress. Load
 * starts the asynchronous load with activation held back, then moves the bar on every frame; once
 * the minimum time is over and the engine has the scene ready, it shows 100% and lets the new
 * scene in. A factory supplies the messages and VisitFields the widgets, both before the routine
 * is started. A widget that is not set is skipped, and the load goes through without it.
 */
#include "game/core/scene_loading_screen.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/core/log.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/scene_manager.h"

namespace torvu {

namespace {
// Order matters: the scene-change screen takes its messages from the front of this list.
const std::vector<std::string> kSplashMessages = {
    "Initializing...",
    "Loading Assets...",
    "Setting Up Scene...",
    "Optimizing Performance...",
    "Configuring User Interface",
    "Caching Resources for Faster Access",
    "Applying User Preferences",
    "Adjusting Graphics Settings",
    "Stabilizing Physics Engine",
    "Deploying In-Game Assets",
    "Initiating Gameplay Loop",
    "Loading Canvas",
    "Calibrating Audio Components",
    "Polishing Final Details...",
    "Ready to Launch...",
};
// Must not exceed the size of kSplashMessages, or the iterator range in ForSceneChange runs past
// its end.
constexpr std::size_t kSceneChangeMessageCount = 5;
// The engine holds a load at this progress until activation is allowed.
constexpr float kLoadedProgress = 0.9f;
}  // namespace

SceneLoadingScreen SceneLoadingScreen::ForSplash() {
  SceneLoadingScreen screen;
  screen.fakeLoadingMessages = kSplashMessages;
  screen.finalMessage = "Welcome!";
  return screen;
}

SceneLoadingScreen SceneLoadingScreen::ForSceneChange() {
  SceneLoadingScreen screen;
  screen.fakeLoadingMessages.assign(kSplashMessages.begin(), kSplashMessages.begin() + kSceneChangeMessageCount);
  screen.finalMessage = "Completed!";
  return screen;
}

void SceneLoadingScreen::VisitFields(FieldVisitor& v) {
  v.Field("loadingScreen", loadingScreen);
  v.Field("loadingProgressText", loadingProgressText);
  v.Field("loadingMessageText", loadingMessageText);
  v.Field("loadingSlider", loadingSlider);
  v.Field("initialFakeLoadingDuration", initialFakeLoadingDuration);
}

// The percentage is cut, not rounded: 0.999 fills the bar almost fully but reads 99%.
void SceneLoadingScreen::ShowProgress(float progress) {
  if (Image* bar = loadingSlider.get()) bar->SetFillAmount(progress);
  if (Text* label = loadingProgressText.get())
    label->SetText(std::to_string(static_cast<int>(progress * 100.0f)) + "%");
}

void SceneLoadingScreen::ShowMessage(const std::string& message) {
  if (Text* label = loadingMessageText.get()) label->SetText(message);
}

// The name is taken by value because the routine outlives the call that made it; a reference could
// dangle after the first co_await.
Routine SceneLoadingScreen::Load(std::string sceneName) {
  if (GameObject* screen = loadingScreen.get()) screen->SetActive(true);
  co_await WaitForFixedUpdate();

  double elapsed = 0;
  std::size_t index = 0;
  auto load = SceneManager::LoadSceneAsync(sceneName);
  if (!load) {
    Log::Error("loading screen: scene '" + sceneName + "' cannot be loaded");
    co_return;
  }
  // Set before the loop first waits, so that a quick load cannot switch scenes while the bar is
  // still filling.
  load->allowSceneActivation = false;
  const std::size_t count = fakeLoadingMessages.size();
  if (count > 0 && !load->failed()) ShowMessage(fakeLoadingMessages[0]);

  while (true) {
    if (load->failed()) {
      // The scene manager has logged why, once; a bar filling on would promise a scene that never comes.
      Log::Debug("loading screen: scene '" + sceneName + "' will not load; the screen stays as it is");
      co_return;
    }
    // Both conditions are needed. A scene ready after 2 seconds still waits out a duration of 10,
    // and one that is slower than that keeps looping with the bar full.
    if (elapsed >= initialFakeLoadingDuration && load->progress() >= kLoadedProgress) {
      if (Image* bar = loadingSlider.get()) bar->SetFillAmount(1);
      if (Text* label = loadingProgressText.get()) label->SetText("100%");
      ShowMessage(finalMessage);
      co_await WaitForSeconds(0.5);
      load->allowSceneActivation = true;
      co_return;
    }
    elapsed += Time::deltaTime();
    // A duration of 0 or less would make the division meaningless, so the bar goes straight to
    // full. Otherwise 4 seconds out of 10 give 0.4.
    float progress = initialFakeLoadingDuration > 0
                         ? std::clamp(static_cast<float>(elapsed / initialFakeLoadingDuration), 0.0f, 1.0f)
                         : 1.0f;
    ShowProgress(progress);
    // One step at most per frame, even when a long frame passes two thresholds.
    if (count > 0 && index < count - 1 &&
        progress >= static_cast<float>(index + 1) / static_cast<float>(count)) {
      // Five messages change at 0.2, 0.4, 0.6 and 0.8, and the index then rests at 4, the last
      // one.
      ++index;
      ShowMessage(fakeLoadingMessages[index]);
    }
    co_await NextFrame();
  }
}

}  // namespace torvu
