#pragma once
// Command-line options shared by the desktop and headless hosts.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace torvu {

class Engine;

struct HostOptions {
  bool headless = false;
  bool checkAssets = false;
  bool verbose = false;
  bool help = false;
  bool version = false;
  // After the script (standard input is then not read), the `bot` command
  // plays the mission on screen.
  bool bot = false;
  std::optional<std::filesystem::path> script;
  // The window's session is written to this file as a headless script that replays it.
  std::optional<std::filesystem::path> record;
  std::filesystem::path dataDir;  // empty: the default data folder
  std::filesystem::path assetsDir;  // a folder or a pack; empty: $TORVU_ASSETS, else the game's own
  std::uint64_t seed = 0;
  std::optional<bool> network;
  double frameSeconds = 1.0 / 60.0;
  // The headless screen's size in pixels: what immediate-mode labels are laid out against.
  int screenWidth = 1920;
  int screenHeight = 1080;
  std::string firstScene = "Splash";
  // What the program installs into each run before its first frame (the
  // game's rules); set by the program, not by the command line.
  void (*startRun)(Engine&) = nullptr;
  // How the window draws: "gl" (OpenGL 3.3 core) or "gles" (OpenGL ES 3.0);
  // empty: $TORVU_RENDERER, else "gl".
  std::string renderer;
};

// The renderer the window uses: the option, else $TORVU_RENDERER, else "gl";
// nullopt with the reason when the setting names another.
std::optional<std::string> ChosenRenderer(const HostOptions& options, std::string* error);

// Reads the options; nullopt with a message for an unknown or malformed option.
std::optional<HostOptions> ParseHostOptions(const std::vector<std::string>& args, std::string* error);
// The options, one a line, as --help lists them.
const char* HostUsage();

}  // namespace torvu
