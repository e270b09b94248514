/*
 * Finds the desktop module beside the running executable, loads it and hands over the options and
 * streams, returning its status. Any failure to load becomes one line of error and status 1.
 */
#include "app/load_desktop.h"

#include <dlfcn.h>

#include <filesystem>
#include <ostream>
#include <system_error>

#include "app/desktop_module.h"

namespace torvu {

namespace {
using DesktopEntry = int (*)(const HostOptions&, std::ostream&, std::ostream&);

// If the link cannot be read, this is the bare file name, which dlopen looks for in the system's
// library search path.
std::filesystem::path ModuleFile() {
  std::error_code failed;
  std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", failed);
  return (failed ? std::filesystem::path() : executable.parent_path()) / TORVU_DESKTOP_MODULE_FILE;
}
}  // namespace

int RunDesktopFromModule(const HostOptions& options, std::ostream& out, std::ostream& err) {
  const std::filesystem::path file = ModuleFile();
  // Kept loaded until exit: the desktop's libraries may run code at exit.
  void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  auto entry = module ? reinterpret_cast<DesktopEntry>(dlsym(module, TORVU_DESKTOP_ENTRY)) : nullptr;
  // One test covers a module that didn't load and one without the entry point.
  if (!entry) {
    const char* reason = dlerror();
    err << "torvu: the desktop host (" << file.string() << ") cannot be loaded: " << (reason ? reason : "no entry point")
        << "; torvu --headless plays without a window\n";
    return 1;
  }
  return entry(options, out, err);
}

}  // namespace torvu
