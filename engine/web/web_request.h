#pragma once
// A GET of an http or https address, run on a worker thread. The result
// reaches the game on the main thread at the start of a later frame: until
// then isDone() is false, so a routine can wait for it with WaitFor.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/routine.h"

namespace torvu {

struct WebRequestLimits {
  double timeoutSeconds = 10;  // for the whole exchange, connecting included
  std::size_t maxResponseBytes = 1 << 20;
};

class WebRequest final : public AsyncOperation {
 public:
  // Starts the request on the running engine. Only http and https addresses
  // are fetched, and redirects are not followed: a 3xx answer is a failure
  // that says where the server redirects to.
  static std::shared_ptr<WebRequest> Get(std::string url, WebRequestLimits limits = {});
  ~WebRequest() override;

  bool isDone() const override { return done_; }
  // Empty on success; otherwise why the request failed (no answer in time, a
  // response over the size limit, an HTTP error status, a redirect, a network error).
  const std::string& error() const { return error_; }
  // The response body, on success.
  const std::string& text() const { return text_; }
  long responseCode() const { return responseCode_; }
  const std::string& url() const { return url_; }

  // `text` escaped for a URL's query, as curl escapes it: every byte but
  // letters, digits and -._~ as %XX.
  static std::string Escape(std::string_view text);

  struct Transfer;  // shared with the worker thread

 private:
  friend class WebRequestSystem;
  WebRequest(std::string url, WebRequestLimits limits);
  // Takes the worker's result once it has finished; with `wait`, waits for it.
  bool Collect(bool wait);
  void Cancel();

  std::string url_;
  std::shared_ptr<Transfer> transfer_;
  bool done_ = false;
  std::string error_;
  std::string text_;
  long responseCode_ = 0;
};

}  // namespace torvu
