/*
 * Opens one SDL window with an OpenGL context and answers for its size, full screen, vsync, icon
 * and mouse mode. Open picks a display system, starts SDL's video part, then creates the window
 * and the context, in that order; once video has started, a step that fails words its error and
 * goes through Close, back to the closed state. A null window in the handles means closed, and the
 * methods check for it before they hand the window to SDL. Open and SetFullscreen share a
 * remembered plain size, put back on leaving full screen.
 */
#include "app/desktop_window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/log.h"

namespace torvu {

// The video flag is separate from the window, since Open can fail after SDL's video part has
// started but before a window exists, and Close must still shut that part down.
struct DesktopWindow::Handles {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool videoStarted = false;
};

// The pointer is never null from here on: Close resets what it points to, not the pointer itself.
DesktopWindow::DesktopWindow() : handles_(std::make_unique<Handles>()) {}

DesktopWindow::~DesktopWindow() { Close(); }

namespace {
// SDL reads these when the window and the context are created, so they have to be set before both.
void AskForContext(bool openGlEs) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, openGlEs ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, openGlEs ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}
bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// Only the display system the environment names is tried, so a machine
// without one gets one clear line instead of each library's complaint.
bool PickVideoDriver(std::string* error) {
  if (Set("SDL_VIDEODRIVER")) return true;
  bool x11 = Set("DISPLAY"), wayland = Set("WAYLAND_DISPLAY");
  if (!x11 && !wayland) {
    *error = "no display could be opened (DISPLAY and WAYLAND_DISPLAY name none)";
    return false;
  }
  // With X11 alone named, SDL is held to it; with Wayland named, alone or beside X11, the choice
  // stays with SDL.
  if (!wayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  return true;
}

// Without a display SDL falls back to drivers that draw where nobody sees; the
// player would get a game with no window. Those only count when asked for by name.
bool ShowsOnAScreen() {
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (asked && driver == asked) return true;
  return driver != "offscreen" && driver != "dummy" && driver != "evdev";
}
}  // namespace

bool DesktopWindow::Open(const std::string& title, int width, int height, std::string* error, bool fullscreen) {
  if (!PickVideoDriver(error)) return false;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    *error = std::string("no display could be opened (") + SDL_GetError() + ")";
    return false;
  }
  handles_->videoStarted = true;
  if (!ShowsOnAScreen()) {
    *error = std::string("no display could be opened (only SDL's ") + SDL_GetCurrentVideoDriver() + " driver)";
    // The message comes first, because after Close SDL may have no current driver left to name.
    Close();
    return false;
  }
  AskForContext(openGlEs_);
  FitToScreen(&width, &height);  // a size kept from a larger screen, or a damaged one, fits this one
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                       (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  handles_->window =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!handles_->window) {
    *error = std::string("no window could be opened (") + SDL_GetError() + ")";
    Close();
    return false;
  }
  handles_->context = SDL_GL_CreateContext(handles_->window);
  if (!handles_->context) {
    const char* kind = openGlEs_ ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
    *error = std::string("no ") + kind + " context (" + SDL_GetError() + ")";
    Close();
    return false;
  }
  // The glGetString calls and SetVsync below act on the current context, so this has to precede
  // them.
  SDL_GL_MakeCurrent(handles_->window, handles_->context);
  fullscreen_ = fullscreen;
  plainWidth_ = width;
  plainHeight_ = height;
  // "OpenGL ES 3.2 Mesa ..." for an OpenGL ES context, "4.5 (Core Profile) Mesa ..." for the other.
  std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (!version.starts_with("OpenGL")) version = "OpenGL " + version;
  Log::Debug("drawing with " + version + " on " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  SetVsync(true);
  return true;
}

// Undoes Open in reverse, context before window before video; the reset handles make a second call
// do nothing.
void DesktopWindow::Close() {
  if (handles_->context) SDL_GL_DeleteContext(handles_->context);
  if (handles_->window) SDL_DestroyWindow(handles_->window);
  if (handles_->videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  *handles_ = Handles{};
}

bool DesktopWindow::isOpen() const { return handles_->window != nullptr; }

void DesktopWindow::ToggleFullscreen() { SetFullscreen(!fullscreen_); }

void DesktopWindow::SetFullscreen(bool on) {
  if (!handles_->window || on == fullscreen_) return;
  // Must run before the switch, as afterwards the window has the desktop's size.
  if (on) WindowedSize(&plainWidth_, &plainHeight_);  // a maximised window keeps the size it had before
  if (SDL_SetWindowFullscreen(handles_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Error(std::string("full screen switch failed: ") + SDL_GetError());
    return;
  }
  // Changed only after SDL agrees, so a failed switch leaves the flag as it was.
  fullscreen_ = on;
  if (!on && plainWidth_ > 0 && plainHeight_ > 0) SDL_SetWindowSize(handles_->window, plainWidth_, plainHeight_);
}

// The early refusals leave both outputs untouched, which lets SetFullscreen pass its remembered
// size directly.
bool DesktopWindow::WindowedSize(int* width, int* height) const {
  if (!handles_->window || fullscreen_) return false;
  if (SDL_GetWindowFlags(handles_->window) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return false;
  SDL_GetWindowSize(handles_->window, width, height);
  return *width > 0 && *height > 0;
}

// The minimum is applied last and so wins over a smaller screen. With 1920x1040 usable, 2560x1440
// becomes 1920x1040 and 100x-5 becomes 320x180; when SDL gives no bounds, only the minimum
// applies.
void DesktopWindow::FitToScreen(int* width, int* height) {
  SDL_Rect usable{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    *width = std::min(*width, usable.w);
    *height = std::min(*height, usable.h);
  }
  *width = std::max(*width, kSmallestWidth);
  *height = std::max(*height, kSmallestHeight);
}

bool DesktopWindow::SetRelativeMouse(bool on) {
  if (!handles_->window) return false;
  return SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE) == 0;
}

bool DesktopWindow::hidden() const {
  if (!handles_->window) return true;
  return (SDL_GetWindowFlags(handles_->window) & SDL_WINDOW_MINIMIZED) || pixelWidth() <= 0 || pixelHeight() <= 0;
}

int DesktopWindow::pixelWidth() const {
  int w = 0, h = 0;
  if (handles_->window) SDL_GL_GetDrawableSize(handles_->window, &w, &h);
  return w;
}

int DesktopWindow::pixelHeight() const {
  int w = 0, h = 0;
  if (handles_->window) SDL_GL_GetDrawableSize(handles_->window, &w, &h);
  return h;
}

// A window 1280 points wide with 2560 drawable pixels gives 2; a closed or zero-width one gives 1,
// which also avoids a division by zero.
float DesktopWindow::pixelsPerPoint() const {
  int points = 0, h = 0;
  if (!handles_->window) return 1;
  SDL_GetWindowSize(handles_->window, &points, &h);
  return points > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(points) : 1.0f;
}

void DesktopWindow::SetVsync(bool on) {
  // Adaptive first, then plain; a driver that has neither simply runs unsynchronised.
  if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
  SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void DesktopWindow::SetIcon(const std::vector<std::uint8_t>& rgba, int size) {
  // Needs four bytes a pixel, so a size of 64 takes at least 16384; the cast widens the product
  // before it can overflow an int.
  if (!handles_->window || size <= 0 || rgba.size() < static_cast<std::size_t>(size) * size * 4) return;
  // SDL copies the pixels; the surface only lends them.
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), size, size, 32,
                                                         size * 4, SDL_PIXELFORMAT_RGBA32);
  if (!icon) {
    Log::Error(std::string("the window's icon cannot be set: ") + SDL_GetError());
    return;
  }
  SDL_SetWindowIcon(handles_->window, icon);
  SDL_FreeSurface(icon);
}

void DesktopWindow::SwapBuffers() {
  if (handles_->window) SDL_GL_SwapWindow(handles_->window);
}

}  // namespace torvu
