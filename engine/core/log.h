#pragma once
// The engine's diagnostic log: debug and error lines, never shown to the player.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace torvu {

enum class LogLevel { Debug, Error };

// Every call is thread safe: web requests log from their worker thread.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Debug(std::string_view message);
  static void Error(std::string_view message);

  // A log file stops growing at this size: it becomes "<file>.1" (replacing
  // the one before) and a new file is begun.
  static constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;

  // Appends later lines to `file`, creating it; replaces a file opened before.
  static bool Open(const std::filesystem::path& file, std::string* error = nullptr,
                   std::uintmax_t maxBytes = kMaxFileBytes);
  static void Close();
  // Also echoes every line to standard error.
  static void SetVerbose(bool verbose);
  static bool Verbose();
  // Also writes error lines (not debug lines) to standard error, as
  // "torvu: MESSAGE", so that whoever started the program sees them.
  static void SetErrorsToStandardError(bool on);
  // Receives each message, without timestamp, besides the file; an empty sink
  // removes it. The sink runs under the log's lock, so it must not log.
  static void SetSink(Sink sink);

  // From now on lines are stamped with the run's own clock instead of the wall
  // clock, as "12.350s ERROR message": a headless run sets it every frame so
  // that the same script gives the same log.
  static void SetRunTime(double seconds);
  static void UseWallClock();

  // "2024-05-01T09:30:12.345Z ERROR message": control characters of the
  // message are escaped so that one call is always one line.
  static std::string FormatLine(LogLevel level, std::string_view message);
};

}  // namespace torvu
