/*
 * Runs a script one line at a time against the engine. Run reads a line, and RunLine looks its
 * command up in the registry and calls it with a context whose advance and step lead back into
 * Advance and StepTimedFrame, so the frames a command asks for are run before the next line is
 * read. A quit request sets finished_, which stops both the frames and the reading. The driver's
 * own commands are registered at the end.
 */
#include "engine/host/script_driver.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <ios>
#include <istream>
#include <limits>
#include <ostream>
#include <system_error>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/script/script_commands.h"
#include "engine/platform/application.h"
#include "engine/platform/network.h"

namespace torvu {

namespace {
// stod also reads "inf" and "nan", and the isfinite test keeps those out of the callers'
// arithmetic. *value may have been written even when the result is false.
bool ParseNumber(const std::string& text, double* value) {
  try {
    std::size_t used = 0;
    *value = std::stod(text, &used);
    return used == text.size() && std::isfinite(*value);
  } catch (...) {
    return false;
  }
}

bool ParseOnOff(const std::string& text, bool* on) {
  if (text == "on") *on = true;
  else if (text == "off") *on = false;
  else return false;
  return true;
}

// Frames are counted in an int.
constexpr double kMostFrames = std::numeric_limits<int>::max();

// Refused is kept apart from End so that Run can fail with status 2 instead of taking a broken
// script for one that has ended.
enum class LineRead { Line, End, Refused };

// The next line, without its line break, in `line`; a line longer than
// ScriptDriver::kLongestLine or a read error is refused with the reason.
LineRead ReadLine(std::istream& in, std::string& line, std::string* error) {
  line.clear();
  // Reading from the buffer lets a failure it throws reach the catch below; the stream's own read
  // functions would by default swallow it and only set badbit.
  std::streambuf* buffer = in.rdbuf();
  if (!buffer) return LineRead::End;
  try {
    for (int c = buffer->sbumpc(); c != EOF; c = buffer->sbumpc()) {
      if (c == '\n') return LineRead::Line;
      // Tested before the byte is added, so a line of exactly kLongestLine bytes passes and the
      // next byte refuses it. Input without any line break therefore cannot grow the string
      // without limit.
      if (line.size() == ScriptDriver::kLongestLine) {
        *error = "the line is longer than " + std::to_string(ScriptDriver::kLongestLine) + " bytes";
        return LineRead::Refused;
      }
      line.push_back(static_cast<char>(c));
    }
  } catch (const std::ios_base::failure& e) {
    // A file stream gives the system's reason as the code; other streams only a text.
    const bool systemReason = e.code() != std::io_errc::stream;
    *error = "cannot read the script: " + (systemReason ? e.code().message() : std::string(e.what()));
    return LineRead::Refused;
  }
  // A last line without a line break is still a line; the call after it finds nothing and gives
  // End.
  return line.empty() ? LineRead::End : LineRead::Line;
}

// Dropping '\r' lets scripts with Windows line endings run. The result points into the caller's
// text and is valid only as long as that is.
std::string_view Trimmed(std::string_view line) {
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.remove_suffix(1);
  return line;
}
}  // namespace

ScriptDriver::ScriptDriver(Engine& engine, std::ostream& out, std::ostream& err, double frameSeconds)
    : engine_(engine), out_(out), err_(err), frameSeconds_(frameSeconds) {
  engine_.time().clampFrames = false;  // `wait S` advances S seconds whatever the frame time
}

void ScriptDriver::Advance(int frames) {
  // The quit request is looked at after each frame, so the frame that asks to quit is completed
  // and the rest of the count is dropped.
  for (int i = 0; i < frames && !finished_; ++i) {
    if (runFrame_) runFrame_(frameSeconds_);
    else engine_.Step(frameSeconds_);
    if (Application::QuitRequested()) finished_ = true;
  }
}

void ScriptDriver::StepTimedFrame(double seconds) {
  if (finished_) return;
  TimeState& time = engine_.time();
  // Clamping is on for this one frame only. It must be off again afterwards, or a later `wait`
  // with a long frame time would cover less time than it asked for.
  time.clampFrames = true;
  if (runFrame_) runFrame_(seconds);
  else engine_.Step(seconds);
  time.clampFrames = false;
  if (Application::QuitRequested()) finished_ = true;
}

bool ScriptDriver::RunLine(std::string_view raw, std::string* error) {
  std::string_view line = Trimmed(raw);
  if (line.empty() || line.front() == '#') return true;
  ScriptLine parsed = ScriptLine::Parse(line);
  if (parsed.words.empty()) return true;  // only form feeds, vertical tabs and the like
  const std::string& name = parsed.words[0];
  const ScriptCommands::Entry* command = ScriptCommands::Find(name);
  if (!command) {
    *error = "unknown command '" + name + "'";
    return false;
  }
  // The command's own name is among the words, hence the 1 taken off: a bare "wait" has 0
  // arguments where 1 is needed. Commands rely on this test when they read words[1] without
  // checking.
  if (static_cast<int>(parsed.size()) - 1 < command->minWords) {
    *error = "usage: " + command->usage;
    return false;
  }
  // The lambdas hold a pointer to this driver, and the context lives only for this call, so a
  // command must not keep it.
  ScriptContext context{engine_, out_, frameSeconds_, [this](int frames) { Advance(frames); },
                        [this](double seconds) { StepTimedFrame(seconds); }};
  return command->run(context, parsed, error);
}

int ScriptDriver::Run(std::istream& in, std::string_view sourceName) {
  std::string line;
  // Blank lines and comments are counted too, so the number in an error message is the line's
  // place in the source.
  for (int number = 1; !finished_; ++number) {
    std::string error;
    const LineRead read = ReadLine(in, line, &error);
    if (read == LineRead::End) break;
    if (read == LineRead::Refused) {
      err_ << sourceName << ":" << number << ": " << error << "\n";
      out_.flush();
      return 2;
    }
    if (!RunLine(line, &error)) {
      err_ << sourceName << ":" << number << ": " << Trimmed(line) << "\n  " << error << "\n";
      out_.flush();
      return 1;
    }
    // Flushed after each command, so a program reading the output through a pipe sees the answer
    // before it sends the next line.
    out_.flush();
    // Advance notices a quit only when a frame runs; `quit` runs none, so the request is looked at
    // here as well.
    if (Application::QuitRequested()) finished_ = true;
  }
  return 0;
}

void PrintScriptCommands(std::ostream& out) {
  std::vector<const ScriptCommands::Entry*> commands;
  for (const ScriptCommands::Entry& command : ScriptCommands::All()) commands.push_back(&command);
  // Pointers are sorted, which leaves the registries in their own order. The dump sections have
  // their own sorted list and are printed straight after `dump`.
  std::sort(commands.begin(), commands.end(), [](auto* a, auto* b) { return a->name < b->name; });
  std::vector<const ScriptDumpSections::Entry*> sections;
  for (const ScriptDumpSections::Entry& section : ScriptDumpSections::All()) sections.push_back(&section);
  std::sort(sections.begin(), sections.end(), [](auto* a, auto* b) { return a->name < b->name; });
  for (const ScriptCommands::Entry* command : commands) {
    out << "  " << command->usage << "\n";
    if (command->name != "dump") continue;
    for (const ScriptDumpSections::Entry* section : sections) out << "  " << section->usage << "\n";
  }
}

// --- commands of the driver itself -------------------------------------------

TORVU_SCRIPT_COMMAND("wait", "wait SECONDS", 1, [](ScriptContext& context, const ScriptLine& line, std::string* error) {
  double seconds = 0;
  if (!ParseNumber(line.words[1], &seconds) || seconds < 0) {
    *error = "'" + line.words[1] + "' is not a number of seconds";
    return false;
  }
  // Rounded to the nearest whole frame. At 1/60 a frame, 0.5 seconds is 30 frames, 0.01 is 0.6 and
  // becomes 1, and 0.005 is 0.3 and becomes 0, so no frame runs.
  const double frames = std::round(seconds / context.frameSeconds);
  // This has to come before the cast, since converting a double too large for an int is undefined.
  if (frames > kMostFrames) {
    *error = "'" + line.words[1] + "' seconds is longer than a run can wait";
    return false;
  }
  context.advance(static_cast<int>(frames));
  return true;
});

TORVU_SCRIPT_COMMAND("frames", "frames N", 1, [](ScriptContext& context, const ScriptLine& line, std::string* error) {
  double frames = 0;
  // The count is read as a double, so "1e3" is 1000 frames; the floor test refuses "2.5".
  if (!ParseNumber(line.words[1], &frames) || frames < 0 || frames != std::floor(frames)) {
    *error = "'" + line.words[1] + "' is not a number of frames";
    return false;
  }
  if (frames > kMostFrames) {
    *error = "'" + line.words[1] + "' is more frames than a run can wait";
    return false;
  }
  context.advance(static_cast<int>(frames));
  return true;
});

namespace {
// Frame times written by a recording, read back to the last bit.
bool StepCommand(ScriptContext& context, const ScriptLine& line, std::string* error) {
  const std::string& word = line.words[1];
  double seconds = 0;
  // from_chars does not depend on the locale, so a recording reads the same on a machine that
  // writes decimals with a comma. Zero is accepted as a length.
  const auto read = std::from_chars(word.data(), word.data() + word.size(), seconds);
  if (read.ec != std::errc() || read.ptr != word.data() + word.size() || !std::isfinite(seconds) || seconds < 0) {
    *error = "'" + word + "' is not a number of seconds";
    return false;
  }
  if (!context.step) {
    *error = "this run cannot step a frame of its own length";
    return false;
  }
  context.step(seconds);
  return true;
}

// Both random streams start again from the seed, as a run started with --seed N does.
bool SeedCommand(ScriptContext&, const ScriptLine& line, std::string* error) {
  const std::string& word = line.words[1];
  std::uint64_t seed = 0;
  const auto read = std::from_chars(word.data(), word.data() + word.size(), seed);
  if (read.ec != std::errc() || read.ptr != word.data() + word.size()) {
    *error = "seed needs a whole number, not '" + word + "'";
    return false;
  }
  // The same call StartGame makes with the --seed value.
  Random::InitState(seed);
  return true;
}
}  // namespace

TORVU_SCRIPT_COMMAND("step", "step SECONDS   (one frame that took SECONDS of real time, clamped as a window's is)", 1,
                     StepCommand);
TORVU_SCRIPT_COMMAND("seed", "seed N   (both random streams start again from N)", 1, SeedCommand);

TORVU_SCRIPT_COMMAND("time", "time   (prints: time GAME real=REAL frame=N)", 0,
                     [](ScriptContext& context, const ScriptLine&, std::string*) {
                       const TimeState& time = context.engine.time();
                       char text[96];
                       // snprintf cuts a line that would not fit rather than write past the
                       // buffer.
                       std::snprintf(text, sizeof text, "time %.3f real=%.3f frame=%llu", time.time, time.unscaledTime,
                                     static_cast<unsigned long long>(time.frameCount));
                       context.out << text << "\n";
                       return true;
                     });

TORVU_SCRIPT_COMMAND("help", "help   (prints every command)", 0,
                     [](ScriptContext& context, const ScriptLine&, std::string*) {
                       PrintScriptCommands(context.out);
                       return true;
                     });

TORVU_SCRIPT_COMMAND("network", "network on|off", 1,
                     [](ScriptContext&, const ScriptLine& line, std::string* error) {
                       bool on = false;
                       if (!ParseOnOff(line.words[1], &on)) {
                         *error = "network takes on or off";
                         return false;
                       }
                       // The same override that --network sets through PreparePlatform, so the
                       // script can change it in the middle of a run.
                       Network::SetOverride(on);
                       return true;
                     });

TORVU_SCRIPT_COMMAND("echo", "echo TEXT", 0, [](ScriptContext& context, const ScriptLine& line, std::string*) {
  context.out << line.Rest(1) << "\n";
  return true;
});

// Holds when the command after it cannot be carried out; prints why it could not.
TORVU_SCRIPT_COMMAND("expect-fail", "expect-fail COMMAND ...", 1,
                     [](ScriptContext& context, const ScriptLine& line, std::string* error) {
                       // The rest of the line is parsed afresh, so the inner command finds its own
                       // name in words[0] and its arguments after it, as it would from RunLine.
                       ScriptLine inner = ScriptLine::Parse(line.Rest(1));
                       if (inner.words.empty()) {
                         *error = "usage: expect-fail COMMAND ...";
                         return false;
                       }
                       const ScriptCommands::Entry* command = ScriptCommands::Find(inner.words[0]);
                       // An unknown name fails the check itself; otherwise a misspelt command
                       // would pass as the expected failure.
                       if (!command) {
                         *error = "unknown command '" + inner.words[0] + "'";
                         return false;
                       }
                       std::string reason;
                       // Too few words count as a failure, and the && then keeps the command from
                       // running and reading words that are not there. In that case reason stays
                       // empty and nothing follows the colon in the output.
                       bool held = static_cast<int>(inner.size()) - 1 >= command->minWords &&
                                   command->run(context, inner, &reason);
                       // The inner command has really run by now, and whatever it changed stays
                       // changed.
                       if (held) {
                         *error = "'" + inner.text + "' was carried out";
                         return false;
                       }
                       context.out << "failed as expected: " << reason << "\n";
                       return true;
                     });

TORVU_SCRIPT_COMMAND("quit", "quit", 0, [](ScriptContext&, const ScriptLine&, std::string*) {
  // This only raises the request; Run sees it once the command returns, reads no further line and
  // gives status 0.
  Application::Quit();
  return true;
});

}  // namespace torvu
