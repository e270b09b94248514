#pragma once
// The game's window with its OpenGL 3.3 core context, or an OpenGL ES 3.0 one
// (what phones have) when asked. Resizable; F11 (or ToggleFullscreen)
// switches to the desktop's full screen and back. The host remembers its
// size and full screen between runs.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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
  // `width` x `height` is the plain window's size, also when it opens on the full screen.
  bool Open(const std::string& title, int width, int height, std::string* error, bool fullscreen = false);
  void Close();
  bool isOpen() const;

  static constexpr int kSmallestWidth = 320;
  static constexpr int kSmallestHeight = 180;

  void ToggleFullscreen();
  void SetFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }
  // The window's size in screen points while it is neither full screen nor
  // maximised (the size to open with next time); false otherwise.
  bool WindowedSize(int* width, int* height) const;
  // `width` x `height` brought within the screen's usable area and no smaller than the smallest window.
  static void FitToScreen(int* width, int* height);
  // The mouse hidden, its moves reported relative (for looking round), or back; false when the system refuses.
  bool SetRelativeMouse(bool on);
  // Minimised or with no area to draw in.
  bool hidden() const;
  // The drawable size in pixels (may differ from the window size on high-density screens).
  int pixelWidth() const;
  int pixelHeight() const;
  // Ratio of drawable pixels to window coordinates, for mapping mouse positions.
  float pixelsPerPoint() const;
  void SetVsync(bool on);
  void SwapBuffers();
  // The picture the desktop shows for the window: `size` x `size` RGBA pixels, rows from the top.
  void SetIcon(const std::vector<std::uint8_t>& rgba, int size);

 private:
  struct Handles;
  std::unique_ptr<Handles> handles_;
  bool fullscreen_ = false;
  // The plain window's size, put back on leaving the full screen: not every
  // window manager (nor a display without one) does it.
  int plainWidth_ = 0, plainHeight_ = 0;
  bool openGlEs_ = false;
};

}  // namespace torvu
