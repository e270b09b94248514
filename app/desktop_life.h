#pragma once
// The window's and the application's life, from SDL's events to the engine's
// ApplicationLife: the window losing the focus or being minimised (and coming
// back), the application going into the background and returning, and the
// system ending it. While the player is away every press and key lets go
// (their releases would never come) and the mixer is suspended.
union SDL_Event;

namespace torvu {

class DesktopGamepad;
class DesktopInput;

class DesktopLife {
 public:
  DesktopLife(DesktopInput& input, DesktopGamepad& gamepad) : input_(input), gamepad_(gamepad) {}

  // True when the event was one of the window's or the application's life (and so taken here).
  bool Handle(const SDL_Event& event);
  // The player's attention: the window has the focus, is not minimised, and
  // the application is in the foreground.
  bool present() const { return focused_ && !minimised_ && !inBackground_; }

 private:
  void Window(int what);
  void Follow();

  DesktopInput& input_;
  DesktopGamepad& gamepad_;
  bool focused_ = true;
  bool minimised_ = false;
  bool inBackground_ = false;
  bool wasPresent_ = true;
};

}  // namespace torvu
