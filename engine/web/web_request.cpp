/*
 * Runs one GET on its own thread and carries the outcome back to the object the game holds. Get
 * starts a worker that runs Perform on the shared Transfer; curl calls Receive and Progress from
 * inside it to gather the body and notice a cancel. The worker sets `finished` last, and Collect
 * joins it before moving the results into the request's own fields, so the plain fields of
 * Transfer need no lock.
 */
#include "engine/web/web_request.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "engine/core/engine.h"
#include "engine/web/curl_library.h"
#include "engine/web/web_request_system.h"

namespace torvu {

// `url` and `limits` are set before the worker starts and left alone after; the two atomics are
// for both threads while it runs.
struct WebRequest::Transfer {
  std::string url;
  WebRequestLimits limits;
  std::atomic<bool> cancelled{false};
  std::atomic<bool> finished{false};
  std::thread worker;
  // Written by the worker only, read once it has been joined.
  std::string body;
  std::string error;
  long responseCode = 0;
  // Tells an oversized body from other write errors, which curl reports with the same code.
  bool tooLarge = false;
};

namespace {

std::size_t Receive(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<WebRequest::Transfer*>(user);
  const std::size_t bytes = size * count;
  // A body of exactly the limit passes, and a piece that would cross it is dropped whole: with
  // 1000 allowed and 900 held, 100 more bytes fit and 101 do not.
  if (transfer.body.size() + bytes > transfer.limits.maxResponseBytes) {
    transfer.tooLarge = true;
    return 0;  // curl stops with a write error
  }
  transfer.body.append(data, bytes);
  return bytes;
}

// A non-zero return makes curl give up with CURLE_ABORTED_BY_CALLBACK, so a cancel takes effect at
// curl's next call here.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<WebRequest::Transfer*>(user)->cancelled.load() ? 1 : 0;
}

// A Location the server sent, worth showing: short and printable.
std::string ShownLocation(const char* location) {
  constexpr std::size_t kLongestShown = 200;
  if (!location) return {};
  const std::string text(location);
  const bool printable = std::all_of(text.begin(), text.end(), [](char c) { return c > 0x20 && c < 0x7f; });
  return printable && !text.empty() && text.size() <= kLongestShown ? text : std::string();
}

std::string Redirected(long status, const std::string& location) {
  return "the server redirects elsewhere (HTTP status " + std::to_string(status) + ")" +
         (location.empty() ? "" : " to " + location) + "; redirects are not followed";
}

long Milliseconds(double seconds) {
  // Zero would mean no time limit to curl, so zero, negative and NaN all become 1 ms. Other values
  // are capped at a day and rounded up: 0.0004 s gives 1, 2.5 s gives 2500.
  if (!(seconds > 0)) return 1;
  return static_cast<long>(std::ceil(std::min(seconds, 86400.0) * 1000));
}

std::string Perform(WebRequest::Transfer& transfer) {
  std::string unavailable;
  const CurlLibrary* library = CurlLibrary::Get(&unavailable);
  if (!library) return unavailable;
  const CurlLibrary& lib = *library;
  CURL* curl = lib.easy_init();
  if (!curl) return "the web request could not be set up";
  char reason[CURL_ERROR_SIZE] = {};
  lib.easy_setopt(curl, CURLOPT_URL, transfer.url.c_str());
  lib.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  lib.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  // Keeps curl from using signals for timeouts, which does not suit a threaded program.
  lib.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  lib.easy_setopt(curl, CURLOPT_TIMEOUT_MS, Milliseconds(transfer.limits.timeoutSeconds));
  lib.easy_setopt(curl, CURLOPT_ERRORBUFFER, reason);
  lib.easy_setopt(curl, CURLOPT_WRITEFUNCTION, Receive);
  lib.easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  // curl calls Progress only with this set to 0.
  lib.easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  lib.easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
  lib.easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  const CURLcode code = lib.easy_perform(curl);
  lib.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &transfer.responseCode);
  const char* location = nullptr;
  lib.easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location);
  const std::string shownLocation = ShownLocation(location);  // curl's copy goes with the handle
  lib.easy_cleanup(curl);

  // Tested before the code, since Receive's refusal comes back as a plain write error.
  if (transfer.tooLarge)
    return "the response is larger than " + std::to_string(transfer.limits.maxResponseBytes) + " bytes";
  if (code == CURLE_ABORTED_BY_CALLBACK) return "the web request was cancelled";
  if (code != CURLE_OK) return reason[0] ? std::string(reason) : std::string(lib.easy_strerror(code));
  if (transfer.responseCode >= 400) return "HTTP status " + std::to_string(transfer.responseCode);
  // Not followed, and not an answer either: its body is the server's note about the move.
  if (transfer.responseCode >= 300) return Redirected(transfer.responseCode, shownLocation);
  return {};
}

}  // namespace

WebRequest::WebRequest(std::string url, WebRequestLimits limits)
    : url_(std::move(url)), transfer_(std::make_shared<Transfer>()) {
  transfer_->url = url_;
  transfer_->limits = limits;
}

WebRequest::~WebRequest() {
  // Cancelling first keeps the join from lasting until the timeout.
  Cancel();
  if (transfer_->worker.joinable()) transfer_->worker.join();
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, WebRequestLimits limits) {
  std::shared_ptr<WebRequest> request(new WebRequest(std::move(url), limits));
  // The bare pointer stays valid because the destructor joins the worker before transfer_ is let
  // go.
  Transfer* transfer = request->transfer_.get();
  transfer->worker = std::thread([transfer] {
    transfer->error = Perform(*transfer);
    transfer->finished = true;
  });
  Engine::Get().Use<WebRequestSystem>().Add(request);
  return request;
}

bool WebRequest::Collect(bool wait) {
  if (done_) return true;
  if (!wait && !transfer_->finished.load()) return false;
  // Without `wait`, the worker has already set `finished` as its last act, so this hardly blocks.
  // The done_ test above prevents a second join, which would throw.
  transfer_->worker.join();
  error_ = std::move(transfer_->error);
  text_ = error_.empty() ? std::move(transfer_->body) : std::string();
  responseCode_ = transfer_->responseCode;
  done_ = true;
  return true;
}

void WebRequest::Cancel() { transfer_->cancelled = true; }

std::string WebRequest::Escape(std::string_view text) {
  const CurlLibrary* curl = CurlLibrary::Get();
  char* escaped = curl ? curl->easy_escape(nullptr, text.data(), static_cast<int>(text.size())) : nullptr;
  if (!escaped) return {};
  std::string result(escaped);
  curl->free(escaped);
  return result;
}

}  // namespace torvu
