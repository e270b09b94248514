#pragma once
// The application's life as the device tells it: the window losing the
// player's attention (another window took the focus, or it was minimised) and
// getting it back, the application going into the background (a phone's home
// button) and coming back, and the system ending it. The host reports these;
// the game listens to the events, subscribing while its components are enabled.
// Going into the background, and the end, store the preferences at once: an
// application in the background may be ended without another frame.
#include "engine/core/engine.h"
#include "engine/core/event.h"

namespace torvu {

class ApplicationLife final : public Subsystem {
 public:
  static constexpr FramePhase kPhase = FramePhase::Input;

  explicit ApplicationLife(Engine& engine) : engine_(engine) {}
  static ApplicationLife& Get() { return Engine::Get().Use<ApplicationLife>(); }

  // False when the player turned away from the game, true when back. Raised on a change only.
  Event<bool> onFocusChanged;
  // True when the application went into the background, false when it came back.
  Event<bool> onPause;

  bool focused() const { return focused_; }
  bool inBackground() const { return inBackground_; }

  void SetFocused(bool focused);
  // The game hears of it first, so what it writes on the way out is stored too.
  void SetInBackground(bool inBackground);
  // The system is ending the application: the game pauses as for the
  // background, everything is stored and the run ends after this frame.
  void Terminate();

 private:
  Engine& engine_;
  bool focused_ = true;
  bool inBackground_ = false;
};

}  // namespace torvu
