/*
 * Writes log lines to an optional file and to standard error, and passes bare messages to an
 * optional sink. The settings sit in one shared state behind a mutex. Debug and Error both end in
 * Write, which holds that mutex from the sink call to the last byte, so lines from two threads
 * never mix.
 */
#include "engine/core/log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <optional>
#include <system_error>
#include <utility>

namespace torvu {

namespace {

struct LogState {
  std::mutex mutex;
  // -1 means no file is open.
  int fd = -1;
  bool verbose = false;
  // Empty means lines carry the wall clock.
  std::optional<double> runTime;
  Log::Sink sink;
};

LogState& State() {
  // Built on first use, so logging already works while other static objects are being constructed.
  static LogState state;
  return state;
}

const char* LevelName(LogLevel level) { return level == LogLevel::Error ? "ERROR" : "DEBUG"; }

std::string Timestamp() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  // Only the part below a second: 12345 ms gives 345. Both parts of the stamp come from the same
  // `now`, so they belong together.
  const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  // The variant that fills the caller's struct is needed because FormatLine gets here without the
  // lock.
  gmtime_r(&seconds, &utc);
  char date[32];
  std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &utc);
  char text[48];
  std::snprintf(text, sizeof text, "%s.%03dZ", date, static_cast<int>(millis));
  return text;
}

std::string RunTimestamp(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3fs", seconds);
  return text;
}

void AppendEscaped(std::string& line, std::string_view message) {
  for (const char c : message) {
    // Plain char may be signed; without the cast, UTF-8 bytes from 0x80 up would be negative and
    // fall under the 0x20 test. A tab becomes \x09, while accented letters pass unchanged.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      line += "\\n";
    } else if (c == '\r') {
      line += "\\r";
    } else if (byte < 0x20 || byte == 0x7f) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      line += escaped;
    } else {
      line += c;
    }
  }
}

std::string Line(std::string stamp, LogLevel level, std::string_view message) {
  std::string line = std::move(stamp);
  line += ' ';
  line += LevelName(level);
  line += ' ';
  AppendEscaped(line, message);
  line += '\n';
  return line;
}

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // write() may take only some of the bytes, so the loop drops those and goes on with the rest;
    // a call interrupted by a signal is repeated.
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // a log that cannot be written has nowhere to report it
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void CloseLocked(LogState& state) {
  if (state.fd >= 0) ::close(state.fd);
  state.fd = -1;
}

void Write(LogLevel level, std::string_view message) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  // Comes before the early return, so a sink gets messages even with no file and no echo.
  if (state.sink) state.sink(level, message);
  if (state.fd < 0 && !state.verbose) return;
  const std::string line = Line(state.runTime ? RunTimestamp(*state.runTime) : Timestamp(), level, message);
  if (state.fd >= 0) WriteAll(state.fd, line);
  if (state.verbose) WriteAll(STDERR_FILENO, line);
}

}  // namespace

// Keeps to the wall clock even after SetRunTime.
std::string Log::FormatLine(LogLevel level, std::string_view message) { return Line(Timestamp(), level, message); }

void Log::SetRunTime(double seconds) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.runTime = seconds;
}

void Log::UseWallClock() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.runTime.reset();
}

void Log::Debug(std::string_view message) { Write(LogLevel::Debug, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

bool Log::Open(const std::filesystem::path& file, std::string* error) {
  // One write() per line with O_APPEND keeps lines whole even when two
  // processes share the file.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) {
    // Saved at once, since building the message below could change errno.
    const int code = errno;
    if (error) *error = "cannot open log file " + file.string() + ": " + std::generic_category().message(code);
    return false;
  }
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  // The old file is closed only now that the new one is open; a failed Open leaves the old one in
  // use.
  CloseLocked(state);
  state.fd = fd;
  return true;
}

void Log::Close() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  CloseLocked(state);
}

void Log::SetVerbose(bool verbose) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.verbose = verbose;
}

bool Log::Verbose() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  return state.verbose;
}

void Log::SetSink(Sink sink) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  // Write calls the sink under this same lock, so once SetSink returns the former sink is no
  // longer running.
  state.sink = std::move(sink);
}

}  // namespace torvu
