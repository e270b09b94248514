#pragma once
// Web addresses as libcurl's URL parser reads them, for settings that name a
// server: what is accepted is what the web request will fetch.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace torvu {

class WebAddress {
 public:
  // Longer addresses are refused before they are parsed: a host name has at
  // most 253 characters, and a setting is text a person types.
  static constexpr std::size_t kLongestOrigin = 512;

  // "scheme://host[:port]" of an http or https address that names a server
  // and nothing more (a lone "/" after the host at most; no user, path,
  // query or fragment). Nullopt with the reason in `why` otherwise.
  static std::optional<std::string> Origin(std::string_view address, std::string* why = nullptr);
};

}  // namespace torvu
