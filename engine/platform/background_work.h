#pragma once
// Work the game hands to a worker thread and whose result it collects later on
// the main thread. A headless run does the work on the spot instead, so that
// the result is there at the same frame however loaded the machine is.
#include <future>
#include <type_traits>
#include <utility>

namespace torvu {

class BackgroundWork {
 public:
  // The headless host sets it before the game starts.
  static void SetInline(bool runInline);
  static bool Inline();

  // The result to come: from a worker thread, or already there when work runs
  // inline. Throws std::system_error when no thread can be started.
  template <class Work>
  static std::future<std::invoke_result_t<Work>> Start(Work work) {
    if (!Inline()) return std::async(std::launch::async, std::move(work));
    std::packaged_task<std::invoke_result_t<Work>()> task(std::move(work));
    std::future<std::invoke_result_t<Work>> result = task.get_future();
    task();
    return result;
  }
};

}  // namespace torvu
