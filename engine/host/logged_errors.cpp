/*
 * Collects logged errors so that scripts can print them or assert on them. Watch installs a log
 * sink that copies each error message into one shared list; the two script commands empty that
 * list through Take. Each check therefore covers only what was logged since the previous one, and
 * the mutex guards the list against threads that log meanwhile.
 */
#include "engine/host/logged_errors.h"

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
};

Kept& State() {
  static Kept kept;
  return kept;
}

bool ExpectError(ScriptContext&, const ScriptLine& line, std::string* error) {
  const std::string text = line.Rest(1);
  std::vector<std::string> matching;
  // Taking empties the list, so errors that do not match are discarded too, whether the check
  // passes or fails.
  for (std::string& logged : LoggedErrors::Take())
    if (logged.find(text) != std::string::npos) matching.push_back(std::move(logged));
  // Two matches fail just as none does, so a repeated error is noticed.
  if (matching.size() == 1) return true;
  *error = matching.empty() ? "no error mentioning \"" + text + "\" was logged since the last check"
                            : std::to_string(matching.size()) + " errors mention \"" + text +
                                  "\" since the last check, the first: " + matching.front();
  return false;
}

bool PrintErrors(ScriptContext& context, const ScriptLine&, std::string*) {
  for (const std::string& logged : LoggedErrors::Take()) context.out << "error " << logged << "\n";
  return true;
}
}  // namespace

void LoggedErrors::Watch() {
  Log::SetSink([](LogLevel level, std::string_view message) {
    if (level != LogLevel::Error) return;
    Kept& kept = State();
    std::lock_guard lock(kept.mutex);
    kept.errors.emplace_back(message);
  });
}

std::vector<std::string> LoggedErrors::Take() {
  Kept& kept = State();
  std::lock_guard lock(kept.mutex);
  // Swaps in an empty list under the lock, so no error is lost or returned twice.
  return std::exchange(kept.errors, {});
}

TORVU_SCRIPT_COMMAND("errors", "errors   (each error logged since the last check: error MESSAGE)", 0, PrintErrors);
TORVU_SCRIPT_COMMAND("expect-error", "expect-error TEXT   (exactly one error since the last check mentions TEXT)", 1,
                     ExpectError);

}  // namespace torvu
