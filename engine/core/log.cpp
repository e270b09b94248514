/*
 * Turns each message into one escaped, stamped line and hands it to a log file, standard error and
 * a callback, each of which can be on or off. All settings live in one process-wide state behind a
 * mutex. Debug and Error both pass through Write, which holds that mutex from the callback to the
 * last write, so messages from several threads do not interleave. The helpers ending in Locked
 * expect the caller to hold it. The file is rotated by size just before a line that would overflow
 * it.
 */
#include "engine/core/log.h"

#include <fcntl.h>
#include <sys/stat.h>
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
  int fd = -1;
  std::filesystem::path file;
  // Starts from the size found on opening and grows by this process's own lines, so lines another
  // process appends meanwhile are not counted.
  std::uintmax_t fileBytes = 0;  // what this process knows to be in the file
  std::uintmax_t maxFileBytes = Log::kMaxFileBytes;
  bool verbose = false;
  bool errorsToStandardError = false;
  // When set, replaces the wall clock in the stamps; it does not advance by itself, so lines
  // repeat it until the next SetRunTime.
  std::optional<double> runTime;
  Log::Sink sink;
};

LogState& State() {
  // Built on first use, so logging works even from the constructors of other static objects.
  static LogState state;
  return state;
}

const char* LevelName(LogLevel level) { return level == LogLevel::Error ? "ERROR" : "DEBUG"; }

std::string Timestamp() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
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

// Keeps a message on one line: a line feed becomes the two characters \n, and byte 0x07 becomes
// \x07. Bytes from 0x80 up pass unchanged, which leaves UTF-8 text readable.
void AppendEscaped(std::string& line, std::string_view message) {
  for (const char c : message) {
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
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    // A signal may interrupt the call before anything is written; the same bytes are tried again.
    // A partial write goes round the loop with the rest.
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // a log that cannot be written has nowhere to report it
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void CloseLocked(LogState& state) {
  if (state.fd >= 0) ::close(state.fd);
  state.fd = -1;
}

int OpenForAppend(const std::filesystem::path& file) {
  // One write() per line with O_APPEND keeps lines whole even when two
  // processes share the file.
  return ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}

std::uintmax_t SizeOf(int fd) {
  struct stat info {};
  return ::fstat(fd, &info) == 0 ? static_cast<std::uintmax_t>(info.st_size) : 0;
}

// The full file becomes "<file>.1" and a new one is begun. When that cannot be
// done the lines go on into the old file: a long log beats a lost one.
void RotateLocked(LogState& state) {
  std::filesystem::path older = state.file;
  older += ".1";
  // The rename replaces an earlier ".1", so only one old file is kept. On failure the byte count
  // stays high, and the next line tries again.
  if (::rename(state.file.c_str(), older.c_str()) != 0) return;
  const int fd = OpenForAppend(state.file);
  if (fd < 0) return;  // the old descriptor still writes, to the renamed file
  // Closed only once the new file is open, so there is a usable descriptor throughout.
  CloseLocked(state);
  state.fd = fd;
  state.fileBytes = SizeOf(fd);
}

void WriteToFileLocked(LogState& state, std::string_view line) {
  // With a limit of 100, 90 bytes in the file and a line of 20, 110 exceeds 100 and the file
  // rotates first. An empty file never rotates, so a line longer than the limit is still written
  // whole.
  if (state.fileBytes > 0 && state.fileBytes + line.size() > state.maxFileBytes) RotateLocked(state);
  WriteAll(state.fd, line);
  state.fileBytes += line.size();
}

void Write(LogLevel level, std::string_view message) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  // Called with the mutex held, which is not recursive: a sink must not call back into Log.
  if (state.sink) state.sink(level, message);
  // Verbose mode already sends the full line to standard error, so the short form is left out to
  // avoid telling the error twice.
  const bool errorToStandardError = state.errorsToStandardError && !state.verbose && level == LogLevel::Error;
  if (errorToStandardError) {
    std::string told = "torvu: ";
    AppendEscaped(told, message);
    WriteAll(STDERR_FILENO, told + '\n');
  }
  if (state.fd < 0 && !state.verbose) return;
  const std::string line = Line(state.runTime ? RunTimestamp(*state.runTime) : Timestamp(), level, message);
  if (state.fd >= 0) WriteToFileLocked(state, line);
  if (state.verbose) WriteAll(STDERR_FILENO, line);
}

}  // namespace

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

bool Log::Open(const std::filesystem::path& file, std::string* error, std::uintmax_t maxBytes) {
  const int fd = OpenForAppend(file);
  if (fd < 0) {
    // Saved at once, since building the text below may change errno.
    const int code = errno;
    if (error) *error = "cannot open log file " + file.string() + ": " + std::generic_category().message(code);
    return false;
  }
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  // Reached only after the new file has opened; a failed Open leaves the previous log in use.
  CloseLocked(state);
  state.fd = fd;
  state.file = file;
  state.fileBytes = SizeOf(fd);
  state.maxFileBytes = maxBytes;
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

void Log::SetErrorsToStandardError(bool on) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.errorsToStandardError = on;
}

void Log::SetSink(Sink sink) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.sink = std::move(sink);
}

}  // namespace torvu
