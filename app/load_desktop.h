#pragma once
// Runs the desktop host from its module (see desktop_module.h), found in the
// game's private library folder (InstallLayout). Says in one line, on standard
// error and in the log, when the module cannot be loaded.
#include <iosfwd>

namespace torvu {

struct HostOptions;

int RunDesktopFromModule(const HostOptions& options, std::ostream& out, std::ostream& err);

}  // namespace torvu
