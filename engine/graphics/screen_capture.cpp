/*
 * Passes screenshot requests to functions that a host has installed, and offers them to scripts as
 * a command. Plain and enlarged captures have separate slots; the enlarged overload falls back to
 * the plain one, which also reports a missing capturer or file name. Callers must pass a non-null
 * error, since those failures write through it.
 */
#include "engine/graphics/screen_capture.h"

#include <ostream>

#include "engine/script/script_commands.h"

namespace torvu {

namespace {
// A function-local static is built on first use, so a capturer can be installed even during static
// initialisation.
ScreenCapture::Capturer& Installed() {
  static ScreenCapture::Capturer capturer;
  return capturer;
}
ScreenCapture::LargeCapturer& InstalledLarge() {
  static ScreenCapture::LargeCapturer capturer;
  return capturer;
}
}  // namespace

void ScreenCapture::SetCapturer(Capturer capturer) { Installed() = std::move(capturer); }
void ScreenCapture::SetLargeCapturer(LargeCapturer capturer) { InstalledLarge() = std::move(capturer); }

bool ScreenCapture::available() { return static_cast<bool>(Installed()); }

bool ScreenCapture::CaptureScreenshot(const std::filesystem::path& file, std::string* error) {
  if (!available()) {
    *error = "screenshot needs the desktop host";
    return false;
  }
  if (file.empty()) {
    *error = "screenshot needs a file name";
    return false;
  }
  return Installed()(file, error);
}

bool ScreenCapture::CaptureScreenshot(const std::filesystem::path& file, std::string* error, int superSize) {
  // Clamps rather than fails: 0 becomes 1 and 20 becomes 8.
  superSize = superSize < 1 ? 1 : (superSize > kLargestSuperSize ? kLargestSuperSize : superSize);
  if (superSize == 1 || !InstalledLarge() || !available() || file.empty()) return CaptureScreenshot(file, error);
  return InstalledLarge()(file, superSize, error);
}

TORVU_SCRIPT_COMMAND("screenshot", "screenshot FILE", 1,
                     [](ScriptContext& context, const ScriptLine& line, std::string* error) {
                       std::filesystem::path file = line.Rest(1);
                       if (!ScreenCapture::CaptureScreenshot(file, error)) return false;
                       context.out << "screenshot " << file.string() << "\n";
                       return true;
                     });

}  // namespace torvu
