/*
 * Turns the command line into a HostOptions or into one error message. A single pass runs from
 * left to right, an option that needs a value taking the argument after it, and the options that
 * exclude each other are compared only once the whole line is read, so their order does not
 * matter. ChosenRenderer reads the environment later and separately, so a bad TORVU_RENDERER does
 * not fail the parsing.
 */
#include "engine/host/host_options.h"

#include <charconv>
#include <cstdlib>

namespace torvu {

namespace {
bool IsRenderer(const std::string& name) { return name == "gl" || name == "gles"; }

// An unsigned from_chars takes no leading space and no sign, so "-1" is refused instead of
// wrapping round. The pointer test refuses "12a", where reading stops at the a, and a number too
// large for 64 bits comes back as an error.
bool ParseSeed(const std::string& text, std::uint64_t* seed) {
  auto result = std::from_chars(text.data(), text.data() + text.size(), *seed);
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool ParseFrameTime(const std::string& text, double* seconds) {
  // stod throws when the text holds no number or one out of range; both end in the catch as a
  // plain refusal.
  try {
    std::size_t used = 0;
    double value = std::stod(text, &used);
    // "0.5s" stops after 3 of its 4 characters and is refused. NaN fails both comparisons, so
    // negating the accepted range refuses it too.
    if (used != text.size() || !(value > 0 && value <= 1)) return false;
    *seconds = value;
    return true;
  } catch (...) {
    return false;
  }
}
// "WxH", each a whole number from 1 to kLargestScreen.
bool ParseScreenSize(const std::string& text, int* width, int* height) {
  // The error message for --screen writes this limit out as 16384, so the two must change
  // together.
  constexpr int kLargestScreen = 16384;
  const char* end = text.data() + text.size();
  int w = 0, h = 0;
  // For "1280x720" the first read gives 1280 and stops on the x, and the second starts after it
  // and has to reach the end. "1280" stops at the end with no x, and "1280x" leaves the second
  // read without a digit. The results are stored only after the last test, so a refused size
  // changes nothing.
  auto first = std::from_chars(text.data(), end, w);
  if (first.ec != std::errc() || first.ptr == end || *first.ptr != 'x') return false;
  auto second = std::from_chars(first.ptr + 1, end, h);
  if (second.ec != std::errc() || second.ptr != end) return false;
  if (w < 1 || h < 1 || w > kLargestScreen || h > kLargestScreen) return false;
  *width = w;
  *height = h;
  return true;
}
}  // namespace

// The defaults quoted here (seed 0, 1/60, 1920x1080) are written by hand and have to follow those
// in HostOptions.
const char* HostUsage() {
  return "Usage: torvu [OPTION]...\n"
         "Plays torvu in a window; with --headless, without one, driven by a script.\n"
         "\n"
         "Options:\n"
         "  --headless            play without a window, driven by a script (--script, else standard input)\n"
         "  --script FILE         run the script commands in FILE, in the window too\n"
         "  --data-dir DIR        keep the progress, settings, log and screenshots in DIR\n"
         "  --assets DIR|PACK     read the game's assets from the folder DIR or a pack made by torvu-pack"
         " (also TORVU_ASSETS)\n"
         "  --renderer gl|gles    draw the window with OpenGL 3.3 core (gl, default) or OpenGL ES 3.0"
         " (also TORVU_RENDERER)\n"
         "  --seed N              start the game's random numbers from the whole number N (default 0)\n"
         "  --network on|off      what the network check reports, whatever the machine's network\n"
         "  --frame-time SECONDS  the length of a scripted frame, above 0 and at most 1 (default 1/60)\n"
         "  --screen WxH          the headless screen's size in pixels (default 1920x1080)\n"
         "  --scene NAME          start on the scene NAME instead of the splash\n"
         "  --no-scene            start on no scene\n"
         "  --verbose             write every log line to standard error too\n"
         "  --check-assets        load every scene, template and data table and list what is wrong\n"
         "  --bot                 (headless) after the script, the bot plays the mission on screen, as `bot` does\n"
         "  --record FILE         (window) write what the player does to FILE as a headless script, which\n"
         "                        torvu --headless --script FILE replays to the same stored progress\n"
         "  -h, --help            print this help and the script commands, then exit\n"
         "  --version             print the version, then exit\n";
}

std::optional<HostOptions> ParseHostOptions(const std::vector<std::string>& args, std::string* error) {
  HostOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the next argument and moves i past it, so the loop does not read it as an option. It
    // is taken whatever it looks like: in "--script --bot" the script is named "--bot". A null
    // result means the message is already in *error.
    auto value = [&](const char* what) -> const std::string* {
      if (i + 1 >= args.size()) {
        *error = arg + " needs " + what;
        return nullptr;
      }
      return &args[++i];
    };
    // A repeated option overwrites the earlier one. --no-scene and --scene write the same field,
    // so the later of the two wins. --help and --version only set a flag, and a bad argument after
    // them still fails the whole line.
    if (arg == "--headless") options.headless = true;
    else if (arg == "--check-assets") options.checkAssets = true;
    else if (arg == "--verbose") options.verbose = true;
    else if (arg == "--bot") options.bot = true;
    else if (arg == "--help" || arg == "-h") options.help = true;
    else if (arg == "--version") options.version = true;
    else if (arg == "--no-scene") options.firstScene.clear();
    else if (arg == "--script") {
      const std::string* v = value("a file");
      if (!v) return std::nullopt;
      options.script = *v;
    } else if (arg == "--record") {
      const std::string* v = value("a file");
      if (!v) return std::nullopt;
      options.record = *v;
    } else if (arg == "--data-dir") {
      const std::string* v = value("a folder");
      if (!v) return std::nullopt;
      options.dataDir = *v;
    } else if (arg == "--assets") {
      const std::string* v = value("a folder or a pack");
      if (!v) return std::nullopt;
      // An empty value leaves this as if --assets had not been given, since RunAssetsLocation goes
      // by emptiness.
      options.assetsDir = *v;
    } else if (arg == "--seed") {
      const std::string* v = value("a number");
      if (!v || !ParseSeed(*v, &options.seed)) {
        // Without a value, the message from the lambda stands, and there is no text to quote.
        if (v) *error = "--seed needs a whole number, not '" + *v + "'";
        return std::nullopt;
      }
    } else if (arg == "--network") {
      const std::string* v = value("on or off");
      if (!v) return std::nullopt;
      if (*v != "on" && *v != "off") {
        *error = "--network takes on or off, not '" + *v + "'";
        return std::nullopt;
      }
      // "off" stores false, which still counts as given: PreparePlatform asks whether there is a
      // value, not what it is.
      options.network = *v == "on";
    } else if (arg == "--frame-time") {
      const std::string* v = value("seconds");
      if (!v || !ParseFrameTime(*v, &options.frameSeconds)) {
        if (v) *error = "--frame-time needs seconds above 0 and at most 1, not '" + *v + "'";
        return std::nullopt;
      }
    } else if (arg == "--screen") {
      const std::string* v = value("a size, WxH");
      if (!v || !ParseScreenSize(*v, &options.screenWidth, &options.screenHeight)) {
        if (v) *error = "--screen needs a size WxH of whole pixels, 1 to 16384 each, not '" + *v + "'";
        return std::nullopt;
      }
    } else if (arg == "--renderer") {
      const std::string* v = value("gl or gles");
      if (!v) return std::nullopt;
      if (!IsRenderer(*v)) {
        *error = "--renderer takes gl or gles, not '" + *v + "'";
        return std::nullopt;
      }
      options.renderer = *v;
    } else if (arg == "--scene") {
      const std::string* v = value("a scene name");
      if (!v) return std::nullopt;
      // An empty name acts as --no-scene, because StartGame loads a scene only when the name is
      // not empty.
      options.firstScene = *v;
    } else {
      *error = "unknown option '" + arg + "'";
      return std::nullopt;
    }
  }
  if (options.bot && !options.headless) {
    *error = "--bot plays headless: add --headless";
    return std::nullopt;
  }
  if (options.record && (options.headless || options.script)) {
    *error = "--record records the player in the window: not with --headless or --script";
    return std::nullopt;
  }
  return options;
}

std::optional<std::string> ChosenRenderer(const HostOptions& options, std::string* error) {
  // The parser let only gl or gles into this field, so it needs no second test; the environment's
  // text does.
  if (!options.renderer.empty()) return options.renderer;
  const char* setting = std::getenv("TORVU_RENDERER");
  if (!setting || !*setting) return "gl";
  if (IsRenderer(setting)) return setting;
  *error = std::string("TORVU_RENDERER takes gl or gles, not '") + setting + "'";
  return std::nullopt;
}

}  // namespace torvu
