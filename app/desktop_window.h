#pragma once
// The game's window with its OpenGL 3.3 core context, or an OpenGL ES 3.0 one
// (what phones have) when asked. Resizable; F11 (or ToggleFullscreen)
// switches to the desktop's full screen and back.
#include <memory>
#include <string>

namespace torvu {

class DesktopWindow {
 public:
  DesktopWindow();
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // Asks the next Open for an OpenGL ES 3.0 context instead of OpenGL 3.3 core.
  void UseOpenGlEs(bool on) { openGlEs_ = on; }
  // False with the reason when there is no display or no context of the kind asked for.
  bool Open(const std::string& title, int width, int height, std::string* error);
  void Close();
  bool isOpen() const;

  void ToggleFullscreen();
  bool fullscreen() const { return fullscreen_; }
  // Minimised or with no area to draw in.
  bool hidden() const;
  // The drawable size in pixels (may differ from the window size on high-density screens).
  int pixelWidth() const;
  int pixelHeight() const;
  // Ratio of drawable pixels to window coordinates, for mapping mouse positions.
  float pixelsPerPoint() const;
  void SetVsync(bool on);
  void SwapBuffers();

 private:
  struct Handles;
  std::unique_ptr<Handles> handles_;
  bool fullscreen_ = false;
  bool openGlEs_ = false;
};

}  // namespace torvu
