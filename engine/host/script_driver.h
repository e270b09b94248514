#pragma once
// Runs a headless script: one command a line, `#` for comments.
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

namespace torvu {

class Engine;

class ScriptDriver {
 public:
  // Longer lines are refused rather than read: a script is text written by hand.
  static constexpr std::size_t kLongestLine = 64 * 1024;

  ScriptDriver(Engine& engine, std::ostream& out, std::ostream& err, double frameSeconds);

  // Runs every line of `in`; 0 when all of them held, 1 at the first failure
  // (after printing the line and the reason), 2 when the script cannot be read
  // or holds a line longer than kLongestLine. Stops early when the game quits.
  int Run(std::istream& in, std::string_view sourceName);
  // One line; false with the reason when it failed or could not be carried out.
  bool RunLine(std::string_view line, std::string* error);
  // Advances whole frames of the fixed frame time, stopping if the game quits.
  void Advance(int frames);
  // One frame that took `seconds` of real time, as a window's frame timed by
  // the wall clock (a recorded session's frames replay so, exactly).
  void StepTimedFrame(double seconds);
  bool finished() const { return finished_; }
  // How one frame runs; by default engine.Step. A host with a window also
  // handles its events and draws the frame.
  void SetFrameRunner(std::function<void(double frameSeconds)> runFrame) { runFrame_ = std::move(runFrame); }

 private:
  Engine& engine_;
  std::ostream& out_;
  std::ostream& err_;
  double frameSeconds_;
  bool finished_ = false;
  std::function<void(double)> runFrame_;
};

// Every script command's usage, one a line, by name; the sections of `dump` follow it.
void PrintScriptCommands(std::ostream& out);

}  // namespace torvu
