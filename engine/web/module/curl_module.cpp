// torvu_curl.so: libcurl's functions for the engine's web requests. A module
// of its own so that libcurl is loaded with the first request, not at start,
// and is still a dependency the module declares (see curl_library.h).
#include "engine/web/curl_library.h"

extern "C" const torvu::CurlLibrary* torvu_curl_library() {
  static const torvu::CurlLibrary library{
      .global_init = curl_global_init,
      .easy_init = curl_easy_init,
      .easy_setopt = curl_easy_setopt,
      .easy_perform = curl_easy_perform,
      .easy_getinfo = curl_easy_getinfo,
      .easy_cleanup = curl_easy_cleanup,
      .easy_strerror = curl_easy_strerror,
      .easy_escape = curl_easy_escape,
      .free = curl_free,
      .url = curl_url,
      .url_cleanup = curl_url_cleanup,
      .url_set = curl_url_set,
      .url_get = curl_url_get,
      .url_strerror = curl_url_strerror,
  };
  return &library;
}
