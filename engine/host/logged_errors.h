#pragma once
// The error lines of the log during a scripted run, for the script to check
// (`errors`, `expect-error`).
#include <string>
#include <vector>

namespace torvu {

class LoggedErrors {
 public:
  // From now on every error message is kept; takes the log's one sink.
  static void Watch();
  // The error messages logged since the last call, oldest first.
  static std::vector<std::string> Take();
};

}  // namespace torvu
