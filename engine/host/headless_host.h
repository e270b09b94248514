#pragma once
// The headless host: the game with no window, driven by a script, as fast as the CPU allows.
#include <iosfwd>
#include <string>

#include "engine/host/host_options.h"

namespace torvu {

// Data folder, log and network override for a run; false with the reason.
bool PreparePlatform(const HostOptions& options, std::string* error);

// Starts the engine on the first scene and runs the script (or standard input).
// Returns the process exit status.
int RunHeadless(const HostOptions& options, std::istream& input, std::ostream& out, std::ostream& err);

}  // namespace torvu
