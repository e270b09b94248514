#pragma once
// Runs the desktop host from its module (see desktop_module.h), found beside
// the running executable. Says in one line when the module cannot be loaded.
#include <iosfwd>

namespace torvu {

struct HostOptions;

int RunDesktopFromModule(const HostOptions& options, std::ostream& out, std::ostream& err);

}  // namespace torvu
