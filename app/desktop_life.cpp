/*
 * Folds SDL's window and application events into one answer, whether the player is present, and
 * acts when that answer changes. Handle sorts the events; Window and the two background cases set
 * the flags behind present(), and Follow then compares it with the last known answer and passes a
 * change on to the engine, the recorder, the input devices and the mixer.
 */
#include "app/desktop_life.h"

#include <SDL.h>

#include "app/desktop_gamepad.h"
#include "app/desktop_input.h"
#include "app/desktop_mixer_backend.h"
#include "app/desktop_recorder.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/platform/application_life.h"

namespace torvu {

namespace {
void Focus(bool on) {
  ApplicationLife::Get().SetFocused(on);
  if (DesktopRecorder* recording = DesktopRecorder::Active()) recording->Focus(on);
}

void Background(bool on) {
  ApplicationLife::Get().SetInBackground(on);
  if (DesktopRecorder* recording = DesktopRecorder::Active()) recording->Background(on);
}
}  // namespace

void DesktopLife::Window(int what) {
  switch (what) {
    case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: minimised_ = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN: minimised_ = false; break;
    // Other window events, such as moves, leave the flags alone, though Handle still answers true
    // for them.
    default: return;
  }
  Follow();
}

// The game hears of the player's going before the input lets go, so a pause
// menu opened for it sees the mission as it was.
void DesktopLife::Follow() {
  const bool present = this->present();
  // One departure can bring several events: a focus loss followed by a minimise changes the answer
  // once, so the second event stops here.
  if (present == wasPresent_) return;
  wasPresent_ = present;
  Focus(present);
  if (!present) {
    input_.LetGoOfEverything();
    gamepad_.LetGo();
  }
  SetMixerSuspended(AudioSystem::Get().backend(), !present);
}

bool DesktopLife::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_WINDOWEVENT:
      Window(event.window.event);
      return true;
    case SDL_APP_WILLENTERBACKGROUND:
      // The flag must be set before Follow reads it through present().
      inBackground_ = true;
      Background(true);  // the game pauses and the preferences are stored
      Follow();
      return true;
    case SDL_APP_DIDENTERFOREGROUND:
      inBackground_ = false;
      Background(false);
      Follow();
      return true;
    case SDL_APP_TERMINATING:
      if (DesktopRecorder* recording = DesktopRecorder::Active()) recording->Terminate();
      ApplicationLife::Get().Terminate();
      return true;
    case SDL_APP_LOWMEMORY:
      Log::Debug("the system is short of memory");
      return true;
    case SDL_APP_DIDENTERBACKGROUND:
    case SDL_APP_WILLENTERFOREGROUND:
      return true;
    default:
      return false;
  }
}

}  // namespace torvu
