/*
 * Reduces a typed server address to its scheme, host and port, or refuses it with a reason. Origin
 * checks length and characters first, so that a hopeless address does not open libcurl, then has
 * ParsedUrl split the text and turns down whatever goes beyond a bare server. The result is put
 * together from the parsed parts, not cut from the input.
 */
#include "engine/web/web_address.h"

#include <algorithm>
#include <memory>

#include "engine/web/curl_library.h"

namespace torvu {

namespace {

// Returns nullopt so that a caller can store the reason and leave in one statement; a null `why`
// drops the reason.
std::optional<std::string> Refuse(std::string* why, std::string reason) {
  if (why) *why = std::move(reason);
  return std::nullopt;
}

bool IsSpaceOrControl(char c) {
  // Plain char may be signed: a UTF-8 byte such as 0xC3 would then be negative and count as a
  // control character.
  const auto byte = static_cast<unsigned char>(c);
  return byte <= 0x20 || byte == 0x7f;
}

class ParsedUrl {
 public:
  explicit ParsedUrl(const CurlLibrary& curl) : curl_(curl), handle_(curl.url()) {}
  ~ParsedUrl() {
    if (handle_) curl_.url_cleanup(handle_);
  }
  // A copy would clean up the same handle twice.
  ParsedUrl(const ParsedUrl&) = delete;
  ParsedUrl& operator=(const ParsedUrl&) = delete;

  // The parser's complaint, empty when it took the address.
  std::string Set(const std::string& address) {
    if (!handle_) return "the address parser could not be set up";
    const CURLUcode code = curl_.url_set(handle_, CURLUPART_URL, address.c_str(), 0);
    return code == CURLUE_OK ? std::string() : std::string(curl_.url_strerror(code));
  }
  // The part, or nullopt when the address has none.
  std::optional<std::string> Get(CURLUPart part) const {
    char* content = nullptr;
    if (curl_.url_get(handle_, part, &content, 0) != CURLUE_OK || !content) return std::nullopt;
    std::string text(content);
    curl_.free(content);
    return text;
  }

 private:
  const CurlLibrary& curl_;
  CURLU* handle_;
};

}  // namespace

std::optional<std::string> WebAddress::Origin(std::string_view address, std::string* why) {
  if (address.empty()) return Refuse(why, "the address is empty");
  if (address.size() > kLongestOrigin)
    return Refuse(why, "the address is " + std::to_string(address.size()) + " characters long; at most " +
                           std::to_string(kLongestOrigin) + " are taken");
  // A zero byte is caught here too; Set passes a C string, which would end at it.
  if (std::any_of(address.begin(), address.end(), IsSpaceOrControl))
    return Refuse(why, "the address holds a space or a control character");
  std::string unavailable;
  const CurlLibrary* curl = CurlLibrary::Get(&unavailable);
  if (!curl) return Refuse(why, unavailable);

  ParsedUrl url(*curl);
  if (std::string complaint = url.Set(std::string(address)); !complaint.empty())
    return Refuse(why, "the address cannot be read: " + complaint);
  const std::optional<std::string> scheme = url.Get(CURLUPART_SCHEME);
  // A missing scheme compares unequal to both names, so *scheme below is there to read.
  if (scheme != "http" && scheme != "https") return Refuse(why, "the address is not http:// or https://");
  if (url.Get(CURLUPART_USER) || url.Get(CURLUPART_PASSWORD) || url.Get(CURLUPART_OPTIONS))
    return Refuse(why, "the address names a user; a server is named by its host alone");
  const std::optional<std::string> path = url.Get(CURLUPART_PATH);
  if ((path && *path != "/") || url.Get(CURLUPART_QUERY) || url.Get(CURLUPART_FRAGMENT))
    return Refuse(why, "the address goes on after its host; only the scheme, the host and a port are taken");
  const std::optional<std::string> host = url.Get(CURLUPART_HOST);
  if (!host || host->empty()) return Refuse(why, "the address names no host");
  const std::optional<std::string> port = url.Get(CURLUPART_PORT);
  // A port appears only if the address wrote one: Get does not ask curl to fill in the scheme's
  // default.
  return *scheme + "://" + *host + (port ? ":" + *port : std::string());
}

}  // namespace torvu
