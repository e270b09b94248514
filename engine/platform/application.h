#pragma once
// The application as the device sees it: quitting, web addresses, vibration,
// screen sleep, graphics quality and the application identifier.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace torvu {

// Main thread only, except Quit and QuitRequested.
class Application {
 public:
  using UrlOpener = std::function<bool(const std::string&)>;
  static constexpr int kQualityLevelCount = 6;  // 0 lowest to 5 highest

  // Asks the host to end the run after the current frame.
  static void Quit();
  static bool QuitRequested();

  // Opens an http or https address with the opener the host set (headless has
  // none and only records it). Refuses anything else. Every accepted address
  // is recorded.
  static bool OpenURL(const std::string& url);
  // http:// or https:// (any case), a host, then printable ASCII without
  // spaces: other characters must be percent-encoded.
  static bool IsOpenableURL(std::string_view url);
  static const std::vector<std::string>& OpenedURLs();
  static void SetUrlOpener(UrlOpener opener);
  // Starts xdg-open with the address as its one argument (no shell), without
  // waiting for it.
  static bool OpenWithDesktopOpener(const std::string& url);

  static void Vibrate();
  static int VibrationCount();

  static void SetSleepTimeoutNever(bool never);
  static bool SleepTimeoutNever();

  // Levels outside 0 to kQualityLevelCount - 1 are clamped. Without
  // `applyExpensiveChanges` the renderer may defer changes such as
  // anti-aliasing until it rebuilds its targets.
  static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
  static int QualityLevel();
  static bool QualityExpensiveChangesApplied();

  // TORVU_APP_ID from the environment, else "com.torvu.game".
  static std::string Identifier();

  static void ResetForTests();
};

}  // namespace torvu
