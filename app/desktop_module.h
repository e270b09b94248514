#pragma once
// The desktop host is a module of its own, in the game's private library
// folder (lib/torvu/), which the `torvu` executable loads only when a window
// is asked for: a headless run never loads SDL, OpenGL, the display or the
// sound libraries. The module takes the engine and the game from the
// executable, which exports them.
#include <iosfwd>

namespace torvu {
struct HostOptions;
}  // namespace torvu

#define TORVU_DESKTOP_MODULE_FILE "torvu_desktop.so"
#define TORVU_DESKTOP_ENTRY "torvu_run_desktop"

// RunDesktop, under a name the loader can look up.
extern "C" int torvu_run_desktop(const torvu::HostOptions& options, std::ostream& out, std::ostream& err);
