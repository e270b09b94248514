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
  // Draws the frame again `superSize` times as large each way before saving it.
  using LargeCapturer = std::function<bool(const std::filesystem::path& file, int superSize, std::string* error)>;
  static constexpr int kLargestSuperSize = 8;

  // An empty capturer removes the host's.
  static void SetCapturer(Capturer capturer);
  static void SetLargeCapturer(LargeCapturer capturer);
  static bool available();
  // Writes the current frame to `file`; false with the reason.
  static bool CaptureScreenshot(const std::filesystem::path& file, std::string* error);
  // The same, `superSize` times the screen's size each way (clamped to 1 to
  // kLargestSuperSize); a host that cannot draw larger saves it at the screen's size.
  static bool CaptureScreenshot(const std::filesystem::path& file, std::string* error, int superSize);
};

}  // namespace torvu
