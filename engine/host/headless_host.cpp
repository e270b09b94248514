#include "engine/host/headless_host.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/host/assets_folder.h"
#include "engine/host/logged_errors.h"
#include "engine/host/script_driver.h"
#include "engine/platform/background_work.h"
#include "engine/platform/data_folder.h"
#include "engine/core/log.h"
#include "engine/platform/network.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/wall_clock.h"
#include "engine/scene/check_assets.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_layout.h"
#include "engine/web/web_request_system.h"
#include "engine/scene/scene_manager.h"

namespace torvu {

bool PreparePlatform(const HostOptions& options, std::string* error) {
  if (!DataFolder::Resolve(options.dataDir, error)) return false;
  Log::SetVerbose(options.verbose);
  std::string logError;
  if (!Log::Open(DataFolder::File("torvu.log"), &logError) && options.verbose)
    std::cerr << "torvu: no log file: " << logError << "\n";
  // Two games on one folder would each overwrite what the other stored.
  std::string lockError;
  if (!DataFolder::Lock(&lockError)) {
    Log::Error(lockError);
    if (error) *error = lockError;
    return false;
  }
  DataFolder::RemoveStaleTemporaryFiles(DataFolder::Path());
  if (options.network) Network::SetOverride(options.network);
  return UseRunAssets(options, error);
}

namespace {
// Why the file cannot be a script, or empty when it can: a script is a file
// or a pipe, never a folder or a device that has no end.
std::string WhyNotAScript(const std::filesystem::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) return std::strerror(errno);
  if (S_ISDIR(info.st_mode)) return "it is a folder";
  if (!S_ISREG(info.st_mode) && !S_ISFIFO(info.st_mode)) return "it is neither a file nor a pipe";
  return {};
}

// A headless run stamps its log with the time of its frames, from the first frame on.
class RunClockForLog final : public Subsystem {
 public:
  static constexpr FramePhase kPhase = FramePhase::Input;  // ahead of anything that logs in the frame
  explicit RunClockForLog(Engine& engine) : engine_(engine) {}
  void OnFrameStart() override { Log::SetRunTime(engine_.time().unscaledTime); }

 private:
  Engine& engine_;
};

// --bot: the `bot` command, which the game adds to the script language, after the script.
int RunBot(ScriptDriver& driver, std::ostream& err) {
  std::string error;
  if (driver.RunLine("bot", &error)) return 0;
  err << "--bot: " << error << "\n";
  return 1;
}

// What makes a headless run the same on any machine, for the length of the run.
class ReproducibleRun {
 public:
  ReproducibleRun() {
    BackgroundWork::SetInline(true);
    Log::SetRunTime(0);
    WallClock::Pin(WallClock::kReproducibleStart);
  }
  ~ReproducibleRun() {
    WallClock::Pin(std::nullopt);
    Log::UseWallClock();
    BackgroundWork::SetInline(false);
  }
  ReproducibleRun(const ReproducibleRun&) = delete;
  ReproducibleRun& operator=(const ReproducibleRun&) = delete;
};
}  // namespace

int RunCheckAssets(const HostOptions& options, std::ostream& out) {
  std::string error;
  if (!UseRunAssets(options, &error)) {
    out << error << "\n";
    return 1;
  }
  return CheckAssets(out) == 0 ? 0 : 1;
}

void WorkAsTheReplayWill() {
  BackgroundWork::SetInline(true);
  WebRequestSystem::SetWaitForResults(true);
}

bool OpenScript(const HostOptions& options, std::ifstream& script, std::ostream& err) {
  if (!options.script) return true;
  const std::string reason = WhyNotAScript(*options.script);
  if (reason.empty()) script.open(*options.script);
  if (reason.empty() && script) return true;
  err << "torvu: cannot read script " << options.script->string() << ": "
      << (reason.empty() ? "it cannot be opened" : reason) << "\n";
  return false;
}

void StartGame(Engine& engine, const HostOptions& options) {
  LoggedErrors::Watch();
  Random::InitState(options.seed);
  engine.Use<UiLayout>();  // from the first frame, so OnGUI runs even in a scene without a canvas
  PlayerPrefs::Open(DataFolder::Path());  // a failure is logged by the store, which carries on from memory
  if (options.startRun) options.startRun(engine);
  if (!options.firstScene.empty()) {
    Log::Debug("the game starts on scene " + options.firstScene);
    SceneManager::LoadScene(options.firstScene);
  }
}

int RunHeadless(const HostOptions& options, std::istream& input, std::ostream& out, std::ostream& err) {
  std::ifstream scriptFile;
  if (!OpenScript(options, scriptFile, err)) return 2;
  const ReproducibleRun reproducible;  // outlives the engine, so its last lines are stamped alike
  Screen::SetSize(options.screenWidth, options.screenHeight);  // each run its own, not the last run's
  Engine engine(options.seed);
  engine.Use<RunClockForLog>();  // from the first frame: every line of a frame has that frame's time
  // A result in the frame after its request, however long the network takes: the run repeats exactly.
  WebRequestSystem::SetWaitForResults(true);
  StartGame(engine, options);

  ScriptDriver driver(engine, out, err, options.frameSeconds);
  driver.Advance(1);  // the first scene is in place before the first command
  int status = 0;
  if (options.script) status = driver.Run(scriptFile, options.script->string());
  else if (!options.bot) status = driver.Run(input, "stdin");
  if (options.bot && status == 0 && !driver.finished()) status = RunBot(driver, err);
  engine.Quit();
  return status;
}

}  // namespace torvu
