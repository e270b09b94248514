#pragma once
// A file of one JSON line per event in the data folder, appended to as events
// come. A full file is kept as "<file>.1" (replacing the one before) and a new
// one begun, so the log never fills the disk.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace torvu {

class EventLogFile {
 public:
  static constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;

  explicit EventLogFile(std::string fileName, std::uintmax_t maxBytes = kMaxFileBytes)
      : fileName_(std::move(fileName)), maxBytes_(maxBytes) {}

  // The file in the current data folder; empty when there is no data folder.
  std::filesystem::path Path() const;
  // Appends `line` and a line break. A failure is logged once, until a line is written again.
  bool Append(std::string_view line);

 private:
  // Moves a file too full to take `bytes` more out of the way.
  void MakeRoomFor(const std::filesystem::path& file, std::uintmax_t bytes) const;

  std::string fileName_;
  std::uintmax_t maxBytes_;
  bool failureLogged_ = false;
};

// Whether lines can be appended to `file` (creating it), for a check that runs off the main thread.
bool CanAppendTo(const std::filesystem::path& file);

}  // namespace torvu
