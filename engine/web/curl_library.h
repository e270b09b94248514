#pragma once
// libcurl, opened the first time the game makes a web request rather than at
// start: the library and the two dozen it brings (TLS, Kerberos, LDAP...) cost
// every start of the game several milliseconds in the dynamic loader, and most
// runs never go online. It is reached through the game's small private module
// torvu_curl.so, which links it (so that libcurl is a dependency a package
// declares) and hands over its functions. For this module's sources only.
#include <curl/curl.h>

#include <string>

namespace torvu {

struct CurlLibrary {
  CURLcode (*global_init)(long flags) = nullptr;
  CURL* (*easy_init)() = nullptr;
  CURLcode (*easy_setopt)(CURL* curl, CURLoption option, ...) = nullptr;
  CURLcode (*easy_perform)(CURL* curl) = nullptr;
  CURLcode (*easy_getinfo)(CURL* curl, CURLINFO info, ...) = nullptr;
  void (*easy_cleanup)(CURL* curl) = nullptr;
  const char* (*easy_strerror)(CURLcode code) = nullptr;
  char* (*easy_escape)(CURL* curl, const char* text, int length) = nullptr;
  void (*free)(void* pointer) = nullptr;
  CURLU* (*url)() = nullptr;
  void (*url_cleanup)(CURLU* handle) = nullptr;
  CURLUcode (*url_set)(CURLU* handle, CURLUPart part, const char* content, unsigned int flags) = nullptr;
  CURLUcode (*url_get)(CURLU* handle, CURLUPart part, char** content, unsigned int flags) = nullptr;
  const char* (*url_strerror)(CURLUcode code) = nullptr;

  // The library, opened and initialised once; null with the reason in `error`
  // (logged once) when it cannot be opened.
  static const CurlLibrary* Get(std::string* error = nullptr);
};

}  // namespace torvu

#define TORVU_CURL_MODULE_FILE "torvu_curl.so"
#define TORVU_CURL_ENTRY "torvu_curl_library"

namespace torvu {
// libcurl's functions, from the module torvu_curl.so.
extern "C" const CurlLibrary* torvu_curl_library();

}  // namespace torvu
