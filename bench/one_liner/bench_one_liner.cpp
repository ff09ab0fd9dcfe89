// Whole-process timings of one-liners: the answer of korvane -e '2; 3; +'
// beside dc -e '2 3 + p', each pair run one after the other so that both
// see the same machine, and a counting loop run as a one-liner, in lines a
// second, to set beside the program runner's own benchmark (bench_program).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/headless_run.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// A start directory like a user's: the demo programs, tables and memory folder.
const std::string& start_directory() {
  static const korvane::bench::ScratchDir dir;
  static const bool copied = [] {
    std::filesystem::copy(KORVANE_DEMO, dir.path, std::filesystem::copy_options::recursive);
    return true;
  }();
  (void)copied;
  return dir.path;
}

// Runs a program with its output into a pipe; the output, or nothing when it
// could not run or failed.
std::optional<std::string> run(const std::vector<std::string>& command) {
  int out[2];
  if (pipe(out) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string text;
  char buffer[256];
  for (ssize_t n; spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return std::nullopt;
  }
  return text;
}

std::vector<std::string> one_liner(const std::string& text) {
  return {KORVANE_BINARY, "--dir", start_directory(), "-e", text};
}

const std::vector<std::string> DC = {"dc", "-e", "2 3 + p"};

double seconds_of(const std::vector<std::string>& command, bool& failed) {
  Clock::time_point start = Clock::now();
  failed = failed || !run(command);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Each iteration runs korvane's one-liner and dc once each; the counters are
// the mean time of each and their ratio (korvane's answer must take less
// than three times dc's).
void BM_TwoPlusThreeBesideDc(benchmark::State& state) {
  const std::vector<std::string> korvane = one_liner("2; 3; +");
  if (run(korvane) != "5.0\n") return state.SkipWithError("korvane -e '2; 3; +' did not answer 5.0");
  if (run(DC) != "5\n") return state.SkipWithError("dc is missing (scripts/bench installs it)");
  double korvane_seconds = 0, dc_seconds = 0;
  bool failed = false;
  for (auto _ : state) {
    double korvane_run = seconds_of(korvane, failed);
    double dc_run = seconds_of(DC, failed);
    korvane_seconds += korvane_run;
    dc_seconds += dc_run;
    state.SetIterationTime(korvane_run + dc_run);
  }
  if (failed) return state.SkipWithError("a run failed");
  double runs = static_cast<double>(state.iterations());
  state.counters["korvane_ms"] = 1000 * korvane_seconds / runs;
  state.counters["dc_ms"] = 1000 * dc_seconds / runs;
  state.counters["ratio"] = korvane_seconds / dc_seconds;
}
BENCHMARK(BM_TwoPlusThreeBesideDc)->Unit(benchmark::kMillisecond)->Iterations(1000)->UseManualTime();

// Counting to 1,000,000 in a register, 8 lines a pass, as bench_program's
// BM_CountToAMillion does inside the process.
void BM_CountToAMillionAsAOneLiner(benchmark::State& state) {
  const std::vector<std::string> korvane =
      one_liner("0; STO 00; LBL 01; RCL 00; 1; +; STO 00; 1000000; X>Y?; GTO 01; RCL 00");
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    if (run(korvane) != "1,000,000.0\n") return state.SkipWithError("the count did not reach 1,000,000");
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
  double lines = 8.0 * 1000000 + 4;
  state.counters["lines/s"] = benchmark::Counter(lines, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CountToAMillionAsAOneLiner)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
