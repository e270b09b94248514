#pragma once
// The loading screen shown on every scene change: a bar that takes at least
// `initialFakeLoadingDuration` to fill, a percentage, and rotating status
// messages. Each scene controller holds one with its own panel and labels.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace torvu {

class FieldVisitor;

class SceneLoadingScreen {
 public:
  // The splash's 15 messages and its final "Welcome!".
  static SceneLoadingScreen ForSplash();
  // The first five messages and "Completed!", for every other scene change.
  static SceneLoadingScreen ForSceneChange();

  Ref<GameObject> loadingScreen;
  Ref<Text> loadingProgressText;
  Ref<Text> loadingMessageText;
  Ref<Image> loadingSlider;
  float initialFakeLoadingDuration = 10;
  std::vector<std::string> fakeLoadingMessages;  // fixed by the holder, not editable
  std::string finalMessage;

  // The editable fields, under the names every holder's scene uses.
  void VisitFields(FieldVisitor& v);
  // The loading routine for scene `sceneName`; the holder starts it.
  Routine Load(std::string sceneName);

 private:
  void ShowProgress(float progress);
  void ShowMessage(const std::string& message);
};

}  // namespace torvu
