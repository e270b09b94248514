// The headless script language on arbitrary scripts, run the way the headless
// host runs one, against the engine's own small button scene. A run may use at
// most kFrameBudget frames, so that "wait 9999" costs no more than any other
// line; the data folder (the preference store) is emptied for every input.
#include <sstream>

#include "engine/core/engine.h"
#include "engine/host/headless_host.h"
#include "engine/host/host_options.h"
#include "engine/host/script_driver.h"
#include "engine/platform/application.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/network.h"
#include "engine/scene/asset.h"
#include "fuzz/fuzz_support.h"
#include "game/mission/game_rules.h"

using namespace torvu;

namespace {
constexpr int kFrameBudget = 240;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SilenceLog();
  Assets::SetRoot(TORVU_FUZZ_SCRIPT_ASSETS);
  if (!DataFolder::SetPath(fuzz::ScratchFolder() / "data")) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::EmptyFolder(DataFolder::Path());
  Application::ResetForTests();
  Network::SetOverride(std::nullopt);

  HostOptions options;
  options.headless = true;
  options.seed = 1;
  options.firstScene = "ButtonDemo";
  options.startRun = &InstallGameRules;
  Engine engine(options.seed);
  StartGame(engine, options);

  std::istringstream script{std::string(fuzz::AsText(data, size))};
  std::ostringstream out;
  ScriptDriver driver(engine, out, out, options.frameSeconds);
  int frames = 0;
  driver.SetFrameRunner([&](double seconds) {
    if (++frames > kFrameBudget) Application::Quit();
    else engine.Step(seconds);
  });
  driver.Advance(1);
  driver.Run(script, "fuzz");
  engine.Quit();
  return 0;
}
