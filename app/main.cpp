// torvu: the game. With no options it opens the desktop window; --headless runs it scripted.
#include <iostream>
#include <string>
#include <vector>

#include "app/load_desktop.h"
#include "engine/host/headless_host.h"
#include "engine/host/host_options.h"
#include "engine/host/script_driver.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/platform/data_folder.h"
#include "game/mission/game_rules.h"

int main(int argc, char** argv) {
  // Standard input becomes a file stream, so a read error on a script piped in
  // is reported like one on a script file.
  std::ios::sync_with_stdio(false);
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = torvu::ParseHostOptions(args, &error);
  if (!options) {
    std::cerr << "torvu: " << error << "\n" << torvu::HostUsage();
    return 2;
  }
  options->startRun = &torvu::InstallGameRules;
  if (options->help) {
    std::cout << torvu::HostUsage() << "script commands, one a line (# for comments):\n";
    torvu::PrintScriptCommands(std::cout);
    return 0;
  }
  if (options->checkAssets) return torvu::RunCheckAssets(*options, std::cout);
  if (!torvu::PreparePlatform(*options, &error)) {
    std::cerr << "torvu: " << error << "\n";
    return 2;
  }
  // Each level's navigation mesh is built on its first load and kept for the next.
  torvu::NavMesh::KeepBuiltMeshesIn(torvu::DataFolder::File("navigation"));
  if (options->headless) return torvu::RunHeadless(*options, std::cin, std::cout, std::cerr);
  return torvu::RunDesktopFromModule(*options, std::cout, std::cerr);
}
