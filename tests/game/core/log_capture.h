/*
 * The constructor installs a log sink that stores lines, and the destructor leaves no sink at all,
 * so captures must not be nested: the inner one's end would leave the outer one deaf.
 */
#pragma once
// Collects the engine log's lines for the life of a test.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

namespace torvu::testing {

class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };

  LogCapture() {
    // The text is copied, since a view need not outlive the call.
    Log::SetSink([this](LogLevel level, std::string_view text) { lines_.push_back({level, std::string(text)}); });
  }
  ~LogCapture() { Log::SetSink({}); }
  // The sink points at this very object, so a copy would receive nothing and its destructor would
  // silence the original.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool Has(LogLevel level, std::string_view part) const { return Count(level, part) > 0; }
  int Count(LogLevel level, std::string_view part) const {
    int count = 0;
    for (const Line& line : lines_) count += line.level == level && line.text.find(part) != std::string::npos;
    return count;
  }
  bool Mentions(std::string_view part) const {
    for (const Line& line : lines_)
      if (line.text.find(part) != std::string::npos) return true;
    return false;
  }
  const std::vector<Line>& lines() const { return lines_; }
  void Clear() { lines_.clear(); }

 private:
  std::vector<Line> lines_;
};

}  // namespace torvu::testing
