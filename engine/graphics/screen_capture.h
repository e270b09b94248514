#pragma once
// Saving what the screen shows as a PNG file. Only a host with a screen can:
// the desktop host installs its capturer; without one every capture fails
// with "screenshot needs the desktop host".
#include <filesystem>
#include <functional>
#include <string>

namespace torvu {

class ScreenCapture {
 public:
  using Capturer = std::function<bool(const std::filesystem::path& file, std::string* error)>;

  // An empty capturer removes the host's.
  static void SetCapturer(Capturer capturer);
  static bool available();
  // Writes the current frame to `file`; false with the reason.
  static bool CaptureScreenshot(const std::filesystem::path& file, std::string* error);
};

}  // namespace torvu
