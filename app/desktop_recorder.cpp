/*
 * Writes the window's input as a text script, one command to a line, in the order the calls
 * arrive. Start writes the opening state and makes this recorder the active one; then, for each
 * frame, BeforeFrame pins the clock and AfterFrame writes the step and flushes the file. The input
 * calls in between only format their values and pass them to Line. Stop, which the destructor also
 * calls, ends the recording and lifts the clock's pin.
 */
#include "app/desktop_recorder.h"

#include <charconv>
#include <chrono>

#include "engine/core/random.h"
#include "engine/host/host_options.h"
#include "engine/platform/wall_clock.h"

namespace torvu {

namespace {
// Not owned: Start points it at the recorder, and Stop clears it only if it still points there, so
// stopping an older recorder leaves a newer one active.
DesktopRecorder* active = nullptr;

// The shortest text that reads back as the very same number.
template <class Number>
std::string Exact(Number value) {
  // A double needs at most 24 characters in this form, so the text fits. No terminator is written,
  // hence the string is built up to result.ptr.
  char text[40];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

std::string At(Vector2 canvas) { return Exact(canvas.x) + " " + Exact(canvas.y); }

std::int64_t SystemSeconds() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::string UpOrDown(bool down) { return down ? "down" : "up"; }
std::string OnOrOff(bool on) { return on ? "on" : "off"; }

// What the replay must be started with besides the script, for the first
// frame (which runs before the script's first line) to be the window's.
std::string ReplayOptions(const HostOptions& options) {
  // Options that match the defaults are left out, so a plain session gives only the fixed words.
  std::string words = "torvu --headless --data-dir FRESH_FOLDER";
  if (options.frameSeconds != HostOptions{}.frameSeconds) words += " --frame-time " + Exact(options.frameSeconds);
  if (options.seed != 0) words += " --seed " + std::to_string(options.seed);
  if (options.network) words += std::string(" --network ") + OnOrOff(*options.network);
  if (!options.assetsDir.empty()) words += " --assets " + options.assetsDir.string();
  // An empty scene needs a word of its own, because leaving out --scene stands for the default
  // scene.
  if (options.firstScene.empty()) words += " --no-scene";
  else if (options.firstScene != HostOptions{}.firstScene) words += " --scene " + options.firstScene;
  return words + " --script THIS_FILE";
}
}  // namespace

DesktopRecorder::~DesktopRecorder() { Stop(); }

DesktopRecorder* DesktopRecorder::Active() { return active; }

bool DesktopRecorder::Start(const std::filesystem::path& file, const HostOptions& options, std::string* error) {
  file_.open(file, std::ios::out | std::ios::trunc);
  if (!file_) {
    *error = "cannot write the recording " + file.string();
    return false;
  }
  file_ << "# A window session recorded by torvu --record. It replays to the same stored progress with\n"
        << "#   " << ReplayOptions(options) << "\n";
  Random::InitState(options.seed);
  Line("seed " + std::to_string(options.seed));
  if (options.network) Line("network " + OnOrOff(*options.network));
  Line("ui-navigation on");
  active = this;
  // A fresh recorder's clock_ is -1, so this call pins the time and writes it ahead of the first
  // step.
  BeforeFrame();
  return static_cast<bool>(file_);
}

void DesktopRecorder::Stop() {
  // When the destructor follows an explicit Stop, the pointer is already cleared and the file
  // closed, so neither is touched again.
  if (active == this) active = nullptr;
  if (file_.is_open()) file_.close();
  if (WallClock::Pinned()) WallClock::Pin(std::nullopt);
}

void DesktopRecorder::Line(const std::string& line) { file_ << line << "\n"; }

void DesktopRecorder::BeforeFrame() {
  const std::int64_t now = SystemSeconds();
  // The clock counts whole seconds, so frames within one second share the pinned time: at 60
  // frames a second, about one clock line is written for every 60 steps.
  if (now == clock_) return;
  clock_ = now;
  WallClock::Pin(now);
  Line("clock at " + std::to_string(now));
}

void DesktopRecorder::AfterFrame(double seconds) {
  Line("step " + Exact(seconds));
  file_.flush();  // a session that ends abruptly keeps its frames up to the last
}

// The position comes first and the pointer's id last: pointer 0 at (960, 540) gives "press 960 540
// 0".
void DesktopRecorder::Press(int pointer, Vector2 canvas) { Line("press " + At(canvas) + " " + std::to_string(pointer)); }
void DesktopRecorder::Move(int pointer, Vector2 canvas) { Line("move " + At(canvas) + " " + std::to_string(pointer)); }
void DesktopRecorder::Release(int pointer, Vector2 canvas) {
  Line("release " + At(canvas) + " " + std::to_string(pointer));
}
void DesktopRecorder::Drag(Vector2 pixels) { Line("drag " + At(pixels)); }
void DesktopRecorder::Key(KeyCode key, bool down) { Line("key " + std::string(KeyCodeName(key)) + " " + UpOrDown(down)); }
void DesktopRecorder::MouseButton(int button, bool down) {
  Line("mouse-button " + std::to_string(button) + " " + UpOrDown(down));
}
void DesktopRecorder::Scroll(float amount) { Line("scroll " + Exact(amount)); }
void DesktopRecorder::ScrollView(Vector2 canvas, float units) { Line("wheel " + At(canvas) + " " + Exact(units)); }
// Quoted, so that spaces at either end stay.
void DesktopRecorder::Type(std::string_view utf8) { Line("text \"" + std::string(utf8) + "\""); }
void DesktopRecorder::Backspace() { Line("backspace"); }
void DesktopRecorder::Submit() { Line("submit"); }
void DesktopRecorder::Deselect() { Line("deselect"); }
void DesktopRecorder::ReleaseDevices() { Line("release-devices"); }
void DesktopRecorder::Focus(bool on) { Line("focus " + OnOrOff(on)); }
void DesktopRecorder::Background(bool on) { Line("background " + OnOrOff(on)); }
void DesktopRecorder::Terminate() { Line("terminate"); }
void DesktopRecorder::WindowPreference(std::string_view key, int value) {
  Line("set-pref " + std::string(key) + " int " + std::to_string(value));
}

}  // namespace torvu
