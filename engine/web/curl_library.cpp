#include "engine/web/curl_library.h"

#include <dlfcn.h>

#include <mutex>

#include "engine/core/log.h"

namespace torvu {

namespace {

template <class Function>
bool Resolve(void* handle, const char* name, Function& function, std::string& error) {
  function = reinterpret_cast<Function>(::dlsym(handle, name));
  if (!function && error.empty()) error = std::string("libcurl has no ") + name;
  return function != nullptr;
}

std::string Open(CurlLibrary& curl) {
  void* handle = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* reason = ::dlerror();
    return std::string("cannot open libcurl: ") + (reason ? reason : "not found");
  }
  std::string error;
  Resolve(handle, "curl_global_init", curl.global_init, error);
  Resolve(handle, "curl_easy_init", curl.easy_init, error);
  Resolve(handle, "curl_easy_setopt", curl.easy_setopt, error);
  Resolve(handle, "curl_easy_perform", curl.easy_perform, error);
  Resolve(handle, "curl_easy_getinfo", curl.easy_getinfo, error);
  Resolve(handle, "curl_easy_cleanup", curl.easy_cleanup, error);
  Resolve(handle, "curl_easy_strerror", curl.easy_strerror, error);
  Resolve(handle, "curl_easy_escape", curl.easy_escape, error);
  Resolve(handle, "curl_free", curl.free, error);
  Resolve(handle, "curl_url", curl.url, error);
  Resolve(handle, "curl_url_cleanup", curl.url_cleanup, error);
  Resolve(handle, "curl_url_set", curl.url_set, error);
  Resolve(handle, "curl_url_get", curl.url_get, error);
  Resolve(handle, "curl_url_strerror", curl.url_strerror, error);
  if (error.empty() && curl.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) error = "libcurl did not start";
  return error;  // the library stays open for the rest of the run either way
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
