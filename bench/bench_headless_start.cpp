// Exec to first frame: `torvu --headless` from exec until it has stepped the
// splash scene's first frame and quit (a script of one "quit"), against exec
// of a minimal C++ program; prints how many times longer the game takes.
// Both run on the same warm data folder, output to /dev/null. TORVU_BINARY in
// the environment measures another build of the game instead of this one.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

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

// Runs `args` to its end, standard output and error to /dev/null; false when it fails.
bool RunToEnd(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  return failed == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Exec(benchmark::State& state, const std::vector<std::string>& args) {
  if (!RunToEnd(args)) {  // also the first start, which makes the data folder
    state.SkipWithError(("cannot run " + args[0]).c_str());
    return;
  }
  for (auto _ : state) RunToEnd(args);
}

void MinimalProgram(benchmark::State& state) { Exec(state, {TORVU_MINIMAL_PROGRAM}); }

void HeadlessToFirstFrame(benchmark::State& state) {
  const char* binary = std::getenv("TORVU_BINARY");
  Exec(state, {binary ? binary : TORVU_BINARY, "--headless", "--data-dir", (Folder() / "data").string(), "--script",
               (Folder() / "quit.torvu").string()});
}

BENCHMARK(MinimalProgram)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(HeadlessToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// Keeps each benchmark's real time per run, to compare them at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) times[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::string pattern = (fs::temp_directory_path() / "torvu-bench-start-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return 1;
  Folder() = pattern;
  std::ofstream(Folder() / "quit.torvu") << "quit\n";
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::error_code ignored;
  fs::remove_all(Folder(), ignored);
  auto minimal = reporter.times.find("MinimalProgram/real_time");
  auto game = reporter.times.find("HeadlessToFirstFrame/real_time");
  if (minimal != reporter.times.end() && game != reporter.times.end() && minimal->second > 0)
    std::printf("exec to first splash frame: %.1fx a minimal C++ program\n", game->second / minimal->second);
  return 0;
}
