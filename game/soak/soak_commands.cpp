// The `soak` script command: random taps in the menus and missions played
// by the bot, in one run, with the memory it holds and the log watched.
#include <charconv>
#include <ctime>
#include <cstdio>
#include <ostream>
#include <string>

#include "engine/core/engine.h"
#include "engine/platform/memory_use.h"
#include "engine/script/script_commands.h"
#include "game/soak/soak_run.h"

namespace torvu {

namespace {

// The whole word must be a number: "12x" reads as 12 but stops at the x, so it is refused, as is a
// value too large for a long long.
bool WholeNumber(const std::string& word, long long least, long long* value) {
  const auto read = std::from_chars(word.data(), word.data() + word.size(), *value);
  return read.ec == std::errc() && read.ptr == word.data() + word.size() && *value >= least;
}

constexpr const char* kUsage = "usage: soak ACTIONS MISSIONS [SEED] [SECONDS] [allow TEXT]";

// `soak ACTIONS MISSIONS [SEED] [SECONDS] [allow TEXT]`
bool ParsePlan(const ScriptLine& line, SoakPlan* plan, std::string* error) {
  std::size_t words = line.size();
  // The search starts after the two counts, and cutting `words` at "allow" keeps the free text
  // from being read as a seed or seconds. With `soak 500 10 7 allow no network`, "allow" is word
  // 4, so words becomes 4: the seed is 7 and longestPlay keeps its default.
  for (std::size_t i = 3; i < line.size(); ++i)
    if (line.words[i] == "allow") {
      // An empty text would match no line in SoakRun::NoErrors, so "allow" must be followed by
      // something.
      if (i + 1 >= line.size()) {
        *error = kUsage;
        return false;
      }
      plan->allowed = line.Rest(i + 1);
      words = i;
      break;
    }
  long long actions = 0, missions = 0, seed = 1;
  // Zero actions is a valid plan, but at least one mission is needed because SoakRun::Run divides
  // by the count. The upper bounds also keep both casts to int below from losing anything.
  if (!WholeNumber(line.words[1], 0, &actions) || actions > 10'000'000 || !WholeNumber(line.words[2], 1, &missions) ||
      missions > 100'000 || (words > 3 && !WholeNumber(line.words[3], 0, &seed)) || words > 5) {
    *error = kUsage;
    return false;
  }
  plan->actions = static_cast<int>(actions);
  plan->missions = static_cast<int>(missions);
  plan->seed = static_cast<std::uint64_t>(seed);
  // Written as !(x > 0) so that a NaN is refused along with zero and negatives.
  if (words > 4 && (!ParseScriptNumber(line.words[4], &plan->longestPlay) || !(plan->longestPlay > 0))) {
    *error = "'" + line.words[4] + "' is not a number of seconds";
    return false;
  }
  return true;
}

// The live heap may settle after the first mission (the levels' meshes kept,
// the pools filled) but not keep growing: at the end it is within this much
// of what it was then.
constexpr double kHeapGrowthAllowed = 0.10;
constexpr std::size_t kHeapSlackBytes = 8u << 20;

// The first test also keeps the unsigned subtraction from wrapping when the heap shrank. From 100
// MiB after the first mission, growth up to 8 + 10 = 18 MiB passes. A run of one mission always
// passes, as one checkpoint sets both figures.
bool HeapStayedFlat(const SoakFigures& figures) {
  if (figures.heapAtEnd <= figures.heapAfterFirst) return true;
  const std::size_t grown = figures.heapAtEnd - figures.heapAfterFirst;
  return grown <= kHeapSlackBytes + static_cast<std::size_t>(kHeapGrowthAllowed * static_cast<double>(figures.heapAfterFirst));
}

// The figures are printed for a failed run too, before returning false with the error Run filled
// in, so the output shows how far it got. The heap is judged only when the run held.
bool Soak(ScriptContext& context, const ScriptLine& line, std::string* error) {
  SoakPlan plan;
  if (!ParsePlan(line, &plan, error)) return false;
  // Processor time, not elapsed time, so it can differ widely from the seconds of play printed
  // beside it.
  const std::clock_t cpuFrom = std::clock();
  SoakRun run(context, plan);
  const bool held = run.Run(error);
  const SoakFigures& figures = run.figures();
  const double cpu = static_cast<double>(std::clock() - cpuFrom) / CLOCKS_PER_SEC;
  char seconds[64];
  std::snprintf(seconds, sizeof seconds, "%.0f s of play, %.1f s of CPU", figures.playedSeconds, cpu);
  context.out << "soak: " << figures.actions << " actions and " << figures.missions << " missions (" << figures.won
              << " won) in " << seconds << "; live heap " << Mebibytes(figures.heapAtStart) << " at the start, "
              << Mebibytes(figures.heapAfterFirst) << " after the first mission, " << Mebibytes(figures.heapAtEnd)
              << " after the last; resident " << Mebibytes(figures.residentAfterFirst) << " after the first, "
              << Mebibytes(figures.residentAtEnd) << " after the last; the menus' language manager line "
              << figures.singletonLines << " times";
  if (!plan.allowed.empty())
    context.out << ", " << figures.allowedLines << " allowed error lines"
                << (figures.allowedLines ? " (the first: " + figures.firstAllowed + ")" : std::string());
  context.out << (held ? ", no other error" : "") << "\n";
  if (!held) return false;
  if (!HeapStayedFlat(figures)) {
    *error = "the live heap grew from " + Mebibytes(figures.heapAfterFirst) + " after the first mission to " +
             Mebibytes(figures.heapAtEnd);
    return false;
  }
  return true;
}

}  // namespace

TORVU_SCRIPT_COMMAND("soak",
                     "soak ACTIONS MISSIONS [SEED] [SECONDS] [allow TEXT]   (random taps in the menus, seeded, and "
                     "MISSIONS missions the bot plays for at most SECONDS each, 180 by default, in one run; fails at "
                     "an error line, but for those that mention TEXT, or a live heap that keeps growing; prints the "
                     "figures)",
                     2, Soak);

}  // namespace torvu
