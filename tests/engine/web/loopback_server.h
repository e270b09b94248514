#pragma once
// An HTTP server on 127.0.0.1 and a port the system picks, for the life of a
// test. Each answer is made by the test's handler; a handler may hold its
// answer back until the server is shut down (a server that never answers).
#include <httplib.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace torvu::testing {

class LoopbackServer {
 public:
  struct Answer {
    int status = 200;
    std::string body;
    bool never = false;  // hold the answer until the server stops
    std::string location{};  // a Location header, for a redirect
  };
  using Handler = std::function<Answer(const httplib::Request&)>;

  explicit LoopbackServer(Handler handler) : handler_(std::move(handler)) {
    server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) { Serve(request, response); });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // The socket already listens; stop() only takes effect once the accept loop runs.
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~LoopbackServer() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    released_.notify_all();
    server_.stop();
    thread_.join();
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  std::string host() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // The request targets (path and query, as sent), in the order they came.
  std::vector<std::string> targets() const {
    std::lock_guard lock(mutex_);
    return targets_;
  }

 private:
  void Serve(const httplib::Request& request, httplib::Response& response) {
    Answer answer;
    {
      std::lock_guard lock(mutex_);
      targets_.push_back(request.target);
      answer = handler_(request);
    }
    if (answer.never) {
      std::unique_lock lock(mutex_);
      released_.wait(lock, [this] { return stopping_; });
      return;
    }
    response.status = answer.status;
    if (!answer.location.empty()) response.set_header("Location", answer.location);
    response.set_content(answer.body, "application/json");
  }

  Handler handler_;
  httplib::Server server_;
  int port_ = -1;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool stopping_ = false;
  std::vector<std::string> targets_;
};

}  // namespace torvu::testing
