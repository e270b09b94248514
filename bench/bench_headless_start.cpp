// Exec to first frame: `torvu --headless` from exec until it has stepped the
// splash scene's first frame (its script prints the game time after one
// frame, and the clock stops when that line arrives; the quit that follows is
// not timed), against exec of a minimal C++ program to its exit. Start and
// quit: the game from exec to its exit after quitting at once (its preference
// store commits on the way out), against a minimal process that makes the
// same SQLite WAL commit. Each is repeated, the repetitions interleaved, and
// the ratios printed are of the medians. All run on warm data folders.
// TORVU_BINARY in the environment measures another build of the game instead.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <system_error>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path& Folder() {
  static fs::path folder;
  return folder;
}

struct Child {
  pid_t pid = 0;
  int output = -1;  // the child's standard output, when asked for
};

// Starts `args`, standard error to /dev/null, standard output to a pipe or to /dev/null.
bool Start(const std::vector<std::string>& args, bool readOutput, Child& child) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  int pipeEnds[2] = {-1, -1};
  if (readOutput && ::pipe(pipeEnds) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (readOutput) {
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  }
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  int failed = posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (readOutput) {
    ::close(pipeEnds[1]);
    child.output = pipeEnds[0];
  }
  return failed == 0;
}

// Reads the child's output until a line starts with `marker`; false at its end.
bool WaitForLine(int output, const std::string& marker) {
  std::string seen;
  char buffer[4096];
  for (ssize_t got; (got = ::read(output, buffer, sizeof buffer)) > 0;) {
    seen.append(buffer, static_cast<std::size_t>(got));
    for (std::size_t at = 0; (at = seen.find(marker, at)) != std::string::npos; ++at)
      if (at == 0 || seen[at - 1] == '\n') return true;
  }
  return false;
}

bool Finish(Child& child) {
  if (child.output >= 0) {
    char buffer[4096];
    while (::read(child.output, buffer, sizeof buffer) > 0) {
    }
    ::close(child.output);
  }
  int status = 0;
  return ::waitpid(child.pid, &status, 0) == child.pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// One run: seconds from exec to `marker` on its output, or to its exit without one.
bool TimeOneRun(const std::vector<std::string>& args, const std::string& marker, double& seconds) {
  Child child;
  const auto started = std::chrono::steady_clock::now();
  bool ok = Start(args, !marker.empty(), child) && (marker.empty() || WaitForLine(child.output, marker));
  const auto reached = std::chrono::steady_clock::now();
  ok = Finish(child) && ok;
  const auto end = marker.empty() ? std::chrono::steady_clock::now() : reached;
  seconds = std::chrono::duration<double>(end - started).count();
  return ok;
}

void Exec(benchmark::State& state, const std::vector<std::string>& args, const std::string& marker = "") {
  double seconds = 0;
  bool ok = TimeOneRun(args, marker, seconds);  // also the first start, which makes the data folder
  for (auto _ : state) {
    if (!ok) break;
    ok = TimeOneRun(args, marker, seconds);
    state.SetIterationTime(seconds);
  }
  if (!ok) state.SkipWithError(("cannot run " + args[0]).c_str());
}

std::string Game() {
  const char* binary = std::getenv("TORVU_BINARY");
  return binary ? binary : TORVU_BINARY;
}

void MinimalProgram(benchmark::State& state) { Exec(state, {TORVU_MINIMAL_PROGRAM}); }

void HeadlessToFirstFrame(benchmark::State& state) {
  Exec(state, {Game(), "--headless", "--data-dir", (Folder() / "data").string(), "--script",
               (Folder() / "first-frame.torvu").string()},
       "time ");
}

void MinimalSqliteCommit(benchmark::State& state) {
  Exec(state, {TORVU_MINIMAL_SQLITE_COMMIT, (Folder() / "floor.sqlite").string()});
}

void HeadlessStartAndQuit(benchmark::State& state) {
  Exec(state, {Game(), "--headless", "--data-dir", (Folder() / "data").string(), "--script",
               (Folder() / "quit.torvu").string()});
}

constexpr int kRepetitions = 7;
BENCHMARK(MinimalProgram)->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(kRepetitions);
BENCHMARK(HeadlessToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(kRepetitions);
BENCHMARK(MinimalSqliteCommit)->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(kRepetitions);
BENCHMARK(HeadlessStartAndQuit)->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(kRepetitions);

// Keeps each benchmark's median real time over its repetitions, to compare them at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median" && !run.error_occurred)
        times[run.run_name.function_name] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  double Ratio(const std::string& of, const std::string& to) const {
    auto a = times.find(of), b = times.find(to);
    return a != times.end() && b != times.end() && b->second > 0 ? a->second / b->second : 0;
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  // Repetitions of the four in turn, not each one's all together, so that the
  // machine's load falls alike on the game and its floors.
  std::vector<char*> args(argv, argv + argc);
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleave.data());
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  std::string pattern = (fs::temp_directory_path() / "torvu-bench-start-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return 1;
  Folder() = pattern;
  std::ofstream(Folder() / "first-frame.torvu") << "frames 1\ntime\nquit\n";
  std::ofstream(Folder() / "quit.torvu") << "quit\n";
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::error_code ignored;
  fs::remove_all(Folder(), ignored);
  if (const double ratio = reporter.Ratio("HeadlessToFirstFrame", "MinimalProgram"); ratio > 0)
    std::printf("exec to first splash frame: %.2fx a minimal C++ program (medians)\n", ratio);
  if (const double ratio = reporter.Ratio("HeadlessStartAndQuit", "MinimalSqliteCommit"); ratio > 0)
    std::printf("start and quit: %.2fx a minimal process making the same SQLite WAL commit (medians)\n", ratio);
  return 0;
}
