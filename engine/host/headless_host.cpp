#include "engine/host/headless_host.h"

#include <fstream>
#include <iostream>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/host/script_driver.h"
#include "engine/platform/data_folder.h"
#include "engine/core/log.h"
#include "engine/platform/network.h"
#include "engine/platform/player_prefs.h"
#include "engine/scene/asset.h"
#include "engine/ui/ui_layout.h"
#include "engine/scene/scene_manager.h"

namespace torvu {

bool PreparePlatform(const HostOptions& options, std::string* error) {
  if (!DataFolder::Resolve(options.dataDir, error)) return false;
  Log::SetVerbose(options.verbose);
  std::string logError;
  if (!Log::Open(DataFolder::File("torvu.log"), &logError) && options.verbose)
    std::cerr << "torvu: no log file: " << logError << "\n";
  if (options.network) Network::SetOverride(options.network);
  if (!options.assetsDir.empty()) Assets::SetRoot(options.assetsDir);
  return true;
}

bool OpenScript(const HostOptions& options, std::ifstream& script, std::ostream& err) {
  if (!options.script) return true;
  script.open(*options.script);
  if (script) return true;
  err << "torvu: cannot read script " << options.script->string() << "\n";
  return false;
}

void StartGame(Engine& engine, const HostOptions& options) {
  Random::InitState(options.seed);
  engine.Use<UiLayout>();  // from the first frame, so OnGUI runs even in a scene without a canvas
  PlayerPrefs::Open(DataFolder::Path());  // a failure is logged by the store, which carries on from memory
  if (!options.firstScene.empty()) {
    Log::Debug("the game starts on scene " + options.firstScene);
    SceneManager::LoadScene(options.firstScene);
  }
}

int RunHeadless(const HostOptions& options, std::istream& input, std::ostream& out, std::ostream& err) {
  std::ifstream scriptFile;
  if (!OpenScript(options, scriptFile, err)) return 2;
  Engine engine(options.seed);
  StartGame(engine, options);

  ScriptDriver driver(engine, out, err, options.frameSeconds);
  driver.Advance(1);  // the first scene is in place before the first command
  int status = options.script ? driver.Run(scriptFile, options.script->string()) : driver.Run(input, "stdin");
  engine.Quit();
  return status;
}

}  // namespace torvu
