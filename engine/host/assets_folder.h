#pragma once
// Where the run reads the game's assets, and whether it has any: without them
// the window would stay black, so both hosts refuse to start and say where
// they looked.
#include <filesystem>
#include <string>

#include "engine/host/host_options.h"

namespace torvu {

// --assets, else $TORVU_ASSETS, else the game's own beside the executable
// (Assets::Root()): a folder of assets, or a pack of them made by torvu-pack.
std::filesystem::path RunAssetsLocation(const HostOptions& options);

// Reads the run's assets from RunAssetsLocation() from now on, opening it as a
// pack when it is a file; false with the reason when the pack cannot be opened.
bool UseRunAssets(const HostOptions& options, std::string* error);

// Empty when the run's assets are a pack (which says what is wrong with it
// when it is opened) or a folder that holds scenes; else one line saying which
// folder was looked for, where that came from, and how to name another.
std::string WhyNoAssets(const HostOptions& options);

}  // namespace torvu
