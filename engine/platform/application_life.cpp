#include "engine/platform/application_life.h"

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/player_prefs.h"

namespace torvu {

void ApplicationLife::SetFocused(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  Log::Debug(focused ? "the game has the focus again" : "the game lost the focus");
  onFocusChanged.Raise(focused);
}

void ApplicationLife::SetInBackground(bool inBackground) {
  if (inBackground == inBackground_) return;
  inBackground_ = inBackground;
  Log::Debug(inBackground ? "the game went into the background" : "the game came back from the background");
  onPause.Raise(inBackground);
  if (inBackground) PlayerPrefs::Save();
}

void ApplicationLife::Terminate() {
  Log::Debug("the system ends the game");
  SetInBackground(true);
  PlayerPrefs::Save();
  Application::Quit();
}

}  // namespace torvu
