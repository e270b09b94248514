/*
 * Keeps the game's calendar time as a base plus an offset: the base is the pinned instant when
 * there is one and the system clock otherwise, and a reading adds the offset to it. The script
 * command parsed here ends in the same Pin and Advance calls that code uses. Both values are plain
 * globals without a lock.
 */
#include "engine/platform/wall_clock.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <string>

#include "engine/script/script_commands.h"

namespace torvu {

namespace {
std::optional<std::int64_t> pinned;
std::int64_t offset = 0;

std::int64_t SystemSeconds() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// `clock at SECONDS`: the clock stands at that instant (seconds since 1970), as a recorded window's did.
bool PinClockAt(const std::string& word, std::string* error) {
  std::int64_t seconds = 0;
  const auto read = std::from_chars(word.data(), word.data() + word.size(), seconds);
  // from_chars stops at the first character it cannot use, so the end is compared too: "12x" reads
  // 12 and is still refused.
  if (read.ec != std::errc() || read.ptr != word.data() + word.size() || seconds < 0) {
    *error = "clock at takes whole seconds since 1970, not '" + word + "'";
    return false;
  }
  WallClock::Pin(seconds);
  return true;
}

bool RunClockCommand(ScriptContext&, const ScriptLine& line, std::string* error) {
  if (line.words[1] == "at") return PinClockAt(line.words[2], error);
  if (line.words[1] != "advance") {
    *error = "unknown clock setting '" + line.words[1] + "' (clock advance HOURS, clock at SECONDS)";
    return false;
  }
  std::size_t used = 0;
  double hours = 0;
  try {
    hours = std::stod(line.words[2], &used);
  } catch (const std::exception&) {
    // stod throws on a word such as "soon"; a count of 0 makes the length check below refuse it.
    used = 0;
  }
  if (used != line.words[2].size() || !std::isfinite(hours) || hours < 0 || hours > 24.0 * 365 * 100) {
    *error = "clock advance takes a number of hours from 0 to 876000, not '" + line.words[2] + "'";
    return false;
  }
  // Rounded to whole seconds: 1.5 hours is 5400, 0.0001 hours (0.36 s) is 0.
  WallClock::Advance(static_cast<std::int64_t>(std::llround(hours * 3600)));
  return true;
}
}  // namespace

std::int64_t WallClock::Now() { return (pinned ? *pinned : SystemSeconds()) + offset; }

void WallClock::Pin(std::optional<std::int64_t> seconds) {
  pinned = seconds;
  // The offset goes with the old base: after Advance(3600), Pin(1000) reads 1000, not 4600.
  offset = 0;
}

bool WallClock::Pinned() { return pinned.has_value(); }

void WallClock::Advance(std::int64_t seconds) { offset += seconds; }

void WallClock::ResetForTests() { Pin(std::nullopt); }

TORVU_SCRIPT_COMMAND("clock", "clock advance HOURS | clock at SECONDS   (moves the clock on, or pins it at seconds since 1970)", 2, RunClockCommand);

}  // namespace torvu
