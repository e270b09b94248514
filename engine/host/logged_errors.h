#pragma once
// The lines of the log during a scripted run, for the script to check: the
// errors (`errors`, `expect-error`) and every line of any level (`expect-log`).
#include <cstddef>
#include <string>
#include <vector>

namespace torvu {

class LoggedErrors {
 public:
  // From now on every message is kept, none from before; takes the log's one sink.
  static void Watch();
  // The error messages logged since the last call, oldest first.
  static std::vector<std::string> Take();
  // At most this many lines of any level are kept for `expect-log`; older ones go.
  static constexpr std::size_t kLinesKept = 4096;
};

}  // namespace torvu
