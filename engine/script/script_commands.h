#pragma once
// The headless script language: each system adds its own commands where it lives.
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace torvu {

class Engine;

// One script line, split into words; `Rest` keeps the spacing of free text.
struct ScriptLine {
  std::string text;                 // the whole line as written
  std::vector<std::string> words;   // words[0] is the command
  std::vector<std::size_t> starts;  // where each word starts in `text`

  static ScriptLine Parse(std::string_view line);
  // The text from word `index` to the end of the line; a text wrapped in
  // double quotes loses its quotes.
  std::string Rest(std::size_t index) const;
  std::size_t size() const { return words.size(); }
};

// Reads a whole word as a number; false when any of it is not one.
bool ParseScriptNumber(std::string_view word, float* value);

struct ScriptContext {
  Engine& engine;
  std::ostream& out;
  double frameSeconds;                          // the fixed frame time of the run
  std::function<void(int frames)> advance;      // runs whole frames
  // Runs one frame that took `seconds` of real time, clamped as a window's
  // frame timed by the wall clock is; empty where a run cannot.
  std::function<void(double seconds)> step = {};
};

// Carries out one line; false (with the reason in `error`) when it cannot.
using ScriptCommand = std::function<bool(ScriptContext&, const ScriptLine&, std::string* error)>;

class ScriptCommands {
 public:
  struct Entry {
    std::string name;
    std::string usage;
    int minWords;  // words after the command
    ScriptCommand run;
  };
  static void Register(std::string name, std::string usage, int minWords, ScriptCommand run);
  static const Entry* Find(std::string_view name);
  static const std::vector<Entry>& All();
};

// State of a system that is not an object of the world (the application's
// quality level, say), printed by `dump NAME`: each system adds its own.
class ScriptDumpSections {
 public:
  struct Entry {
    std::string name;
    std::string usage;  // what `help` shows for `dump NAME`
    std::function<void(ScriptContext&)> print;
  };
  static void Register(std::string name, std::string usage, std::function<void(ScriptContext&)> print);
  static const Entry* Find(std::string_view name);
  static const std::vector<Entry>& All();
};

}  // namespace torvu

// Adds a script command from the source file of the system it drives.
#define TORVU_SCRIPT_COMMAND_CAT2(a, b) a##b
#define TORVU_SCRIPT_COMMAND_CAT(a, b) TORVU_SCRIPT_COMMAND_CAT2(a, b)
#define TORVU_SCRIPT_COMMAND(name, usage, minWords, fn)                                        \
  [[maybe_unused]] static const bool TORVU_SCRIPT_COMMAND_CAT(torvuScriptCommand_, __LINE__) = \
      (::torvu::ScriptCommands::Register(name, usage, minWords, fn), true)

// Adds a `dump NAME` section from the source file of the system it shows.
#define TORVU_SCRIPT_DUMP_SECTION(name, usage, fn)                                                   \
  [[maybe_unused]] static const bool TORVU_SCRIPT_COMMAND_CAT(torvuScriptDumpSection_, __LINE__) = \
      (::torvu::ScriptDumpSections::Register(name, usage, fn), true)
