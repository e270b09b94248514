/*
 * Passes arguments and status straight through; C linkage prevents name mangling.
 */
#include "app/desktop_module.h"

#include "app/desktop_host.h"

extern "C" int torvu_run_desktop(const torvu::HostOptions& options, std::ostream& out, std::ostream& err) {
  return torvu::RunDesktop(options, out, err);
}
