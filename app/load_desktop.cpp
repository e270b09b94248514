/*
 * Loads the desktop host's shared library with dlopen, looks up its entry function and hands it
 * the options and both streams, returning its result, or 1 when the library or the entry is not
 * found.
 */
#include "app/load_desktop.h"

#include <dlfcn.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "app/desktop_module.h"
#include "engine/core/install_layout.h"
#include "engine/core/log.h"

namespace torvu {

namespace {
using DesktopEntry = int (*)(const HostOptions&, std::ostream&, std::ostream&);
}  // namespace

int RunDesktopFromModule(const HostOptions& options, std::ostream& out, std::ostream& err) {
  const std::filesystem::path file = InstallLayout::PrivateLibraryFile(TORVU_DESKTOP_MODULE_FILE);
  // Kept loaded until exit: the desktop's libraries may run code at exit.
  void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  auto entry = module ? reinterpret_cast<DesktopEntry>(dlsym(module, TORVU_DESKTOP_ENTRY)) : nullptr;
  if (!entry) {
    // dlerror tells of the latest failure of either call and is null if there was none, hence the
    // fallback text.
    const char* reason = dlerror();
    Log::Error("the desktop host (" + file.string() + ") cannot be loaded: " + (reason ? reason : "no entry point") +
               "; torvu --headless plays without a window");
    return 1;
  }
  return entry(options, out, err);
}

}  // namespace torvu
