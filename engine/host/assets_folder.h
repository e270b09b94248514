#pragma once
// Whether the run has a game's assets folder at all: without one the window
// would stay black, so both hosts refuse to start and say where they looked.
#include <string>

#include "engine/host/host_options.h"

namespace torvu {

// Empty when the assets folder of the run (--assets, else $TORVU_ASSETS, else
// the game's own beside the executable) holds scenes; else one line saying
// which folder was looked for, where that came from, and how to name another.
std::string WhyNoAssetsFolder(const HostOptions& options);

}  // namespace torvu
