/*
 * Appends lines to a file in the data folder, opening it afresh for each one and first moving a
 * full file aside. The outcome of each write decides whether a failure is logged or the next
 * failure may be logged again.
 */
#include "packages/analytics/event_log_file.h"

#include <fstream>
#include <system_error>

#include "engine/platform/data_folder.h"
#include "engine/core/log.h"

namespace torvu {

std::filesystem::path EventLogFile::Path() const {
  const std::filesystem::path folder = DataFolder::Path();
  return folder.empty() ? folder : folder / fileName_;
}

void EventLogFile::MakeRoomFor(const std::filesystem::path& file, std::uintmax_t bytes) const {
  std::error_code failed;
  const std::uintmax_t size = std::filesystem::file_size(file, failed);
  // A missing file sets the error and counts as having room. An empty one is left in place, so a
  // line longer than the limit is still written.
  if (failed || size == 0 || size + bytes <= maxBytes_) return;
  std::filesystem::path older = file;
  older += ".1";
  std::string error;
  if (!DataFolder::Rename(file, older, &error)) Log::Error("analytics log kept growing: " + error);
}

bool EventLogFile::Append(std::string_view line) {
  const std::filesystem::path file = Path();
  bool written = false;
  if (!file.empty()) {
    MakeRoomFor(file, line.size() + 1);
    std::ofstream out(file, std::ios::app | std::ios::binary);
    out << line << '\n';
    // Buffered text can fail as late as this, so the flush comes before the stream is tested.
    out.flush();
    written = static_cast<bool>(out);
  }
  if (written) {
    failureLogged_ = false;
  } else if (!failureLogged_) {
    failureLogged_ = true;
    Log::Error("analytics event not written to " + (file.empty() ? fileName_ + " (no data folder)" : file.string()));
  }
  return written;
}

bool CanAppendTo(const std::filesystem::path& file) {
  if (file.empty()) return false;
  std::ofstream out(file, std::ios::app | std::ios::binary);
  return static_cast<bool>(out);
}

}  // namespace torvu
