/*
 * Appends event lines to a file in the data folder, reopening it and looking the folder up afresh
 * for each line, and offers a separate probe for whether a file can be appended to.
 */
#include "packages/analytics/event_log_file.h"

#include <fstream>

#include "engine/platform/data_folder.h"
#include "engine/core/log.h"

namespace torvu {

std::filesystem::path EventLogFile::Path() const {
  const std::filesystem::path folder = DataFolder::Path();
  return folder.empty() ? folder : folder / fileName_;
}

bool EventLogFile::Append(std::string_view line) {
  const std::filesystem::path file = Path();
  bool written = false;
  if (!file.empty()) {
    std::ofstream out(file, std::ios::app | std::ios::binary);
    out << line << '\n';
    // Buffered bytes may fail only when pushed out, so the flush comes before the stream's state
    // is read.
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
  // Append mode creates a missing file but leaves existing content alone.
  std::ofstream out(file, std::ios::app | std::ios::binary);
  return static_cast<bool>(out);
}

}  // namespace torvu
