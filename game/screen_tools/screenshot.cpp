/*
 * A press of G or the Capture operation turns captureName into a path in the data folder and has
 * ScreenCapture write the picture there. A failure at either step ends in the same logged error.
 */
#include "game/screen_tools/screenshot.h"

#include <cctype>
#include <string_view>

#include "engine/core/component_log.h"
#include "engine/core/log.h"
#include "engine/graphics/screen_capture.h"
#include "engine/input/input.h"
#include "engine/platform/data_folder.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"

namespace torvu {

namespace {
constexpr std::string_view kExtension = ".png";

// The picture is a PNG: a name that does not say so gets the extension.
std::string WithPngExtension(const std::string& name) {
  // The last four characters are compared in lower case, so "Gun.PNG" stays and "Gun" becomes
  // "Gun.png". The size test keeps the subtraction from wrapping on shorter names.
  if (name.size() >= kExtension.size()) {
    std::string tail = name.substr(name.size() - kExtension.size());
    // A negative char passed to tolower is undefined behaviour, hence the cast to unsigned char.
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (tail == kExtension) return name;
  }
  return name + std::string(kExtension);
}
}  // namespace

std::filesystem::path Screenshot::CaptureFile(const std::string& name, std::string* error) {
  std::filesystem::path plain(name);
  // A name with a folder in it, such as "a/b", differs from its own filename() and is refused.
  if (name.empty() || name == "." || name == ".." || plain.filename() != plain || plain.has_root_path()) {
    *error = "'" + name + "' is not a plain file name";
    return {};
  }
  std::filesystem::path folder = DataFolder::Path();
  if (folder.empty()) {
    *error = "there is no data folder";
    return {};
  }
  return folder / WithPngExtension(name);
}

void Screenshot::Update() {
  if (Input::GetKeyDown(KeyCode::G)) Capture();
}

void Screenshot::Capture() {
  std::string error;
  std::filesystem::path file = CaptureFile(captureName, &error);
  // An empty path skips the capture, so the reason set by CaptureFile is the one logged.
  if (!file.empty() && ScreenCapture::CaptureScreenshot(file, &error, kSuperSize)) {
    Log::Debug("screenshot saved to " + file.string());
    return;
  }
  LogError(this, "no screenshot: " + error);
}

void Screenshot::VisitFields(FieldVisitor& v) { v.Field("captureName", captureName); }

TORVU_COMPONENT(Screenshot) { type.Op("Capture", &Screenshot::Capture); }

}  // namespace torvu
