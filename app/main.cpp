// torvu: the game. With no options it opens the desktop window; --headless runs it scripted.
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/load_desktop.h"
#include "engine/core/install_layout.h"
#include "engine/core/log.h"
#include "engine/host/assets_folder.h"
#include "engine/host/headless_host.h"
#include "engine/host/host_options.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/platform/data_folder.h"
#include "engine/script/script_commands.h"
#include "game/mission/game_rules.h"

namespace {

constexpr const char* kKeys =
    "Keys in the window (by their place on the keyboard; bound anew under Settings, Controls):\n"
    "  mouse, touch          press the buttons; in a mission the mouse looks round and strikes\n"
    "  left Alt, held        the pointer back in a mission, for the on-screen buttons\n"
    "  W A S D, arrows       move (in a mission the on-screen stick and buttons play too)\n"
    "  Escape                back in the menus, pause in a mission\n"
    "  gamepad               sticks move and look, A jumps, X Y strike, B crouches, Start pauses;\n"
    "                        in the menus the d-pad moves the selection, A presses, B goes back\n"
    "  F11                   full screen on and off\n"
    "  F12                   save a screenshot into the data folder\n"
    "  F3                    show the frame rate, in a mission\n"
    "  G                     save a large screenshot into the data folder, in a mission\n";

// Where this run keeps its files and reads its assets, as the rule and, when
// the environment says, as the folder itself.
void PrintFiles(const torvu::HostOptions& options, std::ostream& out) {
  const auto dataFolder = torvu::DataFolder::Locate(options.dataDir, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  out << "Files:\n"
      << "  data folder           progress, settings, torvu.log (the one before in torvu.log.1) and screenshots:\n"
      << "                        --data-dir DIR, else $XDG_DATA_HOME/torvu, else ~/.local/share/torvu"
      << (dataFolder ? ", here " + dataFolder->string() : std::string()) << "\n"
      << "  assets                the game's scenes, pictures and sounds, a folder or a pack made by torvu-pack:\n"
      << "                        --assets DIR|PACK, else TORVU_ASSETS=DIR|PACK, else "
      << torvu::InstallLayout::AssetsFromExecutable() << " from the folder of the program\n";
}

// Each command's name, then what follows it, in two columns like the options.
void PrintScriptCommands(std::ostream& out) {
  std::vector<const torvu::ScriptCommands::Entry*> commands;
  for (const auto& command : torvu::ScriptCommands::All()) commands.push_back(&command);
  std::sort(commands.begin(), commands.end(), [](auto* a, auto* b) { return a->name < b->name; });
  for (const auto* command : commands) {
    std::string rest = command->usage.starts_with(command->name) ? command->usage.substr(command->name.size())
                                                                   : command->usage;
    rest.erase(0, rest.find_first_not_of(' '));
    std::string name = "  " + command->name;
    name.resize(std::max<std::size_t>(name.size() + 2, 24), ' ');
    out << name << (rest.empty() ? "(nothing more)" : rest) << "\n";
  }
}

void PrintHelp(const torvu::HostOptions& options, std::ostream& out) {
  out << torvu::HostUsage() << "\n" << kKeys << "\n";
  PrintFiles(options, out);
  out << "\nScript commands, one a line (# for comments):\n";
  PrintScriptCommands(out);
}

}  // namespace

int main(int argc, char** argv) {
  // Standard input becomes a file stream, so a read error on a script piped in
  // is reported like one on a script file.
  std::ios::sync_with_stdio(false);
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = torvu::ParseHostOptions(args, &error);
  if (!options) {
    std::cerr << "torvu: " << error << "\nTry 'torvu --help' for the options.\n";
    return 2;
  }
  options->startRun = &torvu::InstallGameRules;
  if (options->help) {
    PrintHelp(*options, std::cout);
    return 0;
  }
  if (options->version) {
    std::cout << "torvu " << TORVU_VERSION << "\n";
    return 0;
  }
  torvu::Log::SetErrorsToStandardError(true);
  const std::string noAssets = torvu::WhyNoAssets(*options);
  if (options->checkAssets) {
    if (!noAssets.empty()) std::cerr << "torvu: " << noAssets << "\n";
    return noAssets.empty() ? torvu::RunCheckAssets(*options, std::cout) : 1;
  }
  if (!torvu::PreparePlatform(*options, &error)) {
    std::cerr << "torvu: " << error << "\n";
    return 2;
  }
  if (!noAssets.empty()) {
    torvu::Log::Error(noAssets);  // to standard error as well
    return 1;
  }
  // Each level's navigation mesh is built on its first load and kept for the next.
  torvu::NavMesh::KeepBuiltMeshesIn(torvu::DataFolder::File("navigation"));
  if (options->headless) return torvu::RunHeadless(*options, std::cin, std::cout, std::cerr);
  return torvu::RunDesktopFromModule(*options, std::cout, std::cerr);
}
