/*
 * Opens libcurl through the private module on the first call of Get, from whichever thread that
 * is, and gives later calls the same function table or the same failure, with no second try.
 */
#include "engine/web/curl_library.h"

#include <dlfcn.h>

#include <filesystem>
#include <mutex>

#include "engine/core/install_layout.h"
#include "engine/core/log.h"

namespace torvu {

namespace {

using Entry = const CurlLibrary* (*)();

std::string Open(CurlLibrary& curl) {
  const std::filesystem::path file = InstallLayout::PrivateLibraryFile(TORVU_CURL_MODULE_FILE);
  void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  auto entry = handle ? reinterpret_cast<Entry>(::dlsym(handle, TORVU_CURL_ENTRY)) : nullptr;
  if (!entry) {
    // Reading dlerror clears it, so it is read once and kept.
    const char* reason = ::dlerror();
    return "cannot open libcurl through " + file.string() + ": " + (reason ? reason : "no entry point");
  }
  curl = *entry();
  // curl's global setup has to come before its other calls.
  if (curl.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return "libcurl did not start";
  return {};  // the library stays open for the rest of the run either way
}

}  // namespace

const CurlLibrary* CurlLibrary::Get(std::string* error) {
  static CurlLibrary curl;
  static std::string failure;
  static std::once_flag opened;
  std::call_once(opened, [] {
    failure = Open(curl);
    if (!failure.empty()) Log::Error("web requests: " + failure);
  });
  if (!failure.empty() && error) *error = failure;
  return failure.empty() ? &curl : nullptr;
}

}  // namespace torvu
