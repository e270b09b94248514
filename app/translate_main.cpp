// torvu-translate: the authoring run. Fills the word database from the
// translation endpoint, resuming at the first unfinished word.
#include <iostream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/asset.h"
#include "game/localization/authoring_run.h"
#include "game/localization/language_database.h"
#include "game/services/service_settings.h"

namespace {

constexpr const char* kHostSetting = "TORVU_TRANSLATE_HOST";
constexpr const char* kDefaultHost = "https://translate.googleapis.com";

constexpr const char* kUsage =
    "usage: torvu-translate [--database FILE] [--host URL] [--timeout SECONDS] [--verbose]\n"
    "  --database FILE    the word database (default: the game's LanguageDB/LanguageDatabase.json)\n"
    "  --host URL         the endpoint's scheme and host (default: $TORVU_TRANSLATE_HOST, else the public one)\n"
    "  --timeout SECONDS  time limit of one request (default 10)\n"
    "  --verbose          the log's lines on standard error\n"
    "  --version          the version\n";

// std::stod throws on text with no number or one out of range, and stops at the first character it
// cannot use; comparing `used` with the length therefore refuses `10s`. `0`, `601` and `nan` fail
// the range test. `seconds` may already be overwritten when this returns false.
bool ParseSeconds(const std::string& text, double& seconds) {
  try {
    std::size_t used = 0;
    seconds = std::stod(text, &used);
    return used == text.size() && seconds > 0 && seconds <= 600;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  torvu::AuthoringRunOptions options;
  // Set before the arguments are read, so that --host can replace it.
  options.endpointHost = torvu::ServiceSettings::Get(kHostSetting, kDefaultHost);
  std::string error;
  torvu::Assets::Resolve(torvu::LanguageDatabase::AssetPath(), &options.databaseFile, &error);
  // Arguments act in order: a `--help` after an unknown option is not reached, and a repeated
  // option keeps its last value.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // False for the last argument, so an option that lacks its value there falls through to the
    // error below.
    const bool hasValue = i + 1 < args.size();
    if (arg == "--help") {
      std::cout << kUsage;
      return 0;
    } else if (arg == "--version") {
      std::cout << "torvu-translate " << TORVU_VERSION << "\n";
      return 0;
    } else if (arg == "--verbose") {
      torvu::Log::SetVerbose(true);
    } else if (arg == "--database" && hasValue) {
      options.databaseFile = args[++i];
    } else if (arg == "--host" && hasValue) {
      options.endpointHost = args[++i];
    } else if (arg == "--timeout" && hasValue && ParseSeconds(args[i + 1], options.timeoutSeconds)) {
      // Skips the value just parsed; one that ParseSeconds refuses lands in the error branch
      // instead, and the run ends before the changed time limit is used.
      ++i;
    } else {
      std::cerr << "torvu-translate: unknown or incomplete option " << arg << "\n" << kUsage;
      return 2;
    }
  }
  return torvu::RunAuthoring(options, std::cout, std::cerr);
}
