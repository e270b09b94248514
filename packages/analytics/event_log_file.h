#pragma once
// A file of one JSON line per event in the data folder, appended to as events come.
#include <filesystem>
#include <string>
#include <string_view>

namespace torvu {

class EventLogFile {
 public:
  explicit EventLogFile(std::string fileName) : fileName_(std::move(fileName)) {}

  // The file in the current data folder; empty when there is no data folder.
  std::filesystem::path Path() const;
  // Appends `line` and a line break. A failure is logged once, until a line is written again.
  bool Append(std::string_view line);

 private:
  std::string fileName_;
  bool failureLogged_ = false;
};

// Whether lines can be appended to `file` (creating it), for a check that runs off the main thread.
bool CanAppendTo(const std::filesystem::path& file);

}  // namespace torvu
