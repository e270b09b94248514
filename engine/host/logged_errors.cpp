/*
 * Stores what the log says during a run and lets script commands check it. Watch installs a sink
 * that adds each message to one store for the whole process, and the commands use it up: `errors`
 * and `expect-error` empty the list of errors, while `expect-log` cuts the list of lines only as
 * far as its match. The lists are separate, so an error already taken can still be found by
 * `expect-log`. One mutex guards both.
 */
#include "engine/host/logged_errors.h"

#include <deque>
#include <mutex>
#include <ostream>
#include <utility>

#include "engine/core/log.h"
#include "engine/script/script_commands.h"

namespace torvu {

namespace {
struct Kept {
  std::mutex mutex;  // the sink runs on whichever thread logs
  std::vector<std::string> errors;
  std::deque<std::string> lines;
};

// Built on first use, which the language makes safe between threads. It outlives a single run,
// which is why Watch empties it.
Kept& State() {
  static Kept kept;
  return kept;
}

bool ExpectError(ScriptContext&, const ScriptLine& line, std::string* error) {
  const std::string text = line.Rest(1);
  std::vector<std::string> matching;
  // Take empties the list before anything is compared, so errors that do not mention the text are
  // used up too, whether the check holds or fails.
  for (std::string& logged : LoggedErrors::Take())
    if (logged.find(text) != std::string::npos) matching.push_back(std::move(logged));
  if (matching.size() == 1) return true;
  *error = matching.empty() ? "no error mentioning \"" + text + "\" was logged since the last check"
                            : std::to_string(matching.size()) + " errors mention \"" + text +
                                  "\" since the last check, the first: " + matching.front();
  return false;
}

// The one line since the last check that mentions the text, and the lines
// before it, are used up: the lines after it stay for the next check, so checks
// made one after another follow the log's order.
bool ExpectLog(ScriptContext&, const ScriptLine& line, std::string* error) {
  const std::string text = line.Rest(1);
  Kept& kept = State();
  std::lock_guard lock(kept.mutex);
  std::vector<std::size_t> matching;
  for (std::size_t i = 0; i < kept.lines.size(); ++i)
    if (kept.lines[i].find(text) != std::string::npos) matching.push_back(i);
  if (matching.size() == 1) {
    // The range ends one past the match: a match at index 2 erases indexes 0 to 2. When the check
    // fails, nothing is erased.
    kept.lines.erase(kept.lines.begin(), kept.lines.begin() + static_cast<std::ptrdiff_t>(matching.front()) + 1);
    return true;
  }
  *error = matching.empty() ? "no log line mentioning \"" + text + "\" since the last check"
                            : std::to_string(matching.size()) + " log lines mention \"" + text +
                                  "\" since the last check, the first: " + kept.lines[matching.front()];
  return false;
}

bool PrintErrors(ScriptContext& context, const ScriptLine&, std::string*) {
  for (const std::string& logged : LoggedErrors::Take()) context.out << "error " << logged << "\n";
  return true;
}
}  // namespace

void LoggedErrors::Watch() {
  {
    Kept& kept = State();
    std::lock_guard lock(kept.mutex);
    kept.errors.clear();  // an earlier run's lines are not this run's
    kept.lines.clear();
  }
  Log::SetSink([](LogLevel level, std::string_view message) {
    Kept& kept = State();
    std::lock_guard lock(kept.mutex);
    if (level == LogLevel::Error) kept.errors.emplace_back(message);
    kept.lines.emplace_back(message);
    if (kept.lines.size() > LoggedErrors::kLinesKept) kept.lines.pop_front();
  });
}

std::vector<std::string> LoggedErrors::Take() {
  Kept& kept = State();
  std::lock_guard lock(kept.mutex);
  // The list is moved out and replaced by an empty one under the same lock, so an error logged
  // meanwhile on another thread lands in the next call's result.
  return std::exchange(kept.errors, {});
}

TORVU_SCRIPT_COMMAND("errors", "errors   (each error logged since the last check: error MESSAGE)", 0, PrintErrors);
TORVU_SCRIPT_COMMAND("expect-error", "expect-error TEXT   (exactly one error since the last check mentions TEXT)", 1,
                     ExpectError);
TORVU_SCRIPT_COMMAND("expect-log",
                     "expect-log TEXT   (exactly one log line of any level since the line the last expect-log "
                     "found mentions TEXT)",
                     1,
                     ExpectLog);

}  // namespace torvu
