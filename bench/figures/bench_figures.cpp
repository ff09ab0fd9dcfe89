// The figures of the README's table, each measured beside its peer in one
// run: the 100,000-key run against dc doing the same arithmetic, the
// million-pass loop against Lua 5.4 and dc, and a GTO to a label 14,000
// lines on. CPU time (user and system), the median of 7 runs, korvane and
// the peer taking turns so that both see the same machine.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/calculator.h"
#include "machine/program_memory.h"
#include "program/runner.h"
#include "support/headless_run.h"

extern char** environ;

namespace {

constexpr int RUNS = 7;

double process_cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double in_process(const std::function<void()>& work) {
  double start = process_cpu_seconds();
  work();
  return process_cpu_seconds() - start;
}

// The CPU time of a child running argv with its output thrown away; a
// negative time when it cannot be run.
double child(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int failed = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed) return -1;
  int status = 0;
  rusage use{};
  if (wait4(pid, &status, 0, &use) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
  return seconds(use.ru_utime) + seconds(use.ru_stime);
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

std::string write_scratch(const std::string& name, const std::string& text) {
  std::string path = "/tmp/korvane_figures_" + std::to_string(getpid()) + "_" + name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// korvane and its peers in turn, RUNS times; the medians, in the order given.
std::vector<double> alternate(const std::function<void()>& korvane,
                              const std::vector<std::vector<std::string>>& peers) {
  std::vector<std::vector<double>> times(1 + peers.size());
  for (int run = 0; run < RUNS; ++run) {
    times[0].push_back(in_process(korvane));
    for (size_t p = 0; p < peers.size(); ++p) times[1 + p].push_back(child(peers[p]));
  }
  std::vector<double> medians;
  for (const auto& t : times) medians.push_back(median(t));
  return medians;
}

void print_row(const char* work, double korvane, const char* peer, double peer_time, const char* extra = "") {
  if (peer_time < 0) {
    std::printf("%-44s korvane %8.4f s%s   %s could not be run\n", work, korvane, extra, peer);
    return;
  }
  std::printf("%-44s korvane %8.4f s%s   %-7s %8.4f s   ratio %.2f\n", work, korvane, extra, peer, peer_time,
              korvane / peer_time);
}

void hundred_thousand_keys() {
  std::string keys, dc_program = "10k\n";
  for (int i = 0; i < 10000; ++i) {
    keys += "12{Enter}34+5*7/";
    dc_program += "12 34+5*7/\n";
  }
  korvane::KeyScript script = korvane::parse_key_script(keys);
  std::string dc_file = write_scratch("keys.dc", dc_program + "f\n");
  auto run_keys = [&](bool undo) {
    korvane::bench::run_headless(
        script.items, [&](korvane::Calculator& c) { c.undo.kept = undo; }, [](korvane::Calculator&) {});
  };
  // The calculator as it runs, with its undo history, against dc; and the
  // same keys without the history, which is what keeping it costs.
  std::vector<double> t = alternate([&] { run_keys(true); }, {{"dc", dc_file}});
  print_row("100,000 keys, full redraw, headless", t[0], "dc", t[1]);
  std::vector<double> with, without;
  for (int run = 0; run < RUNS; ++run) {
    with.push_back(in_process([&] { run_keys(true); }));
    without.push_back(in_process([&] { run_keys(false); }));
  }
  std::printf("%-44s korvane %8.4f s   without it %8.4f s   %+.1f %%\n", "the same keys: the undo history's cost",
              median(with), median(without), (median(with) / median(without) - 1) * 100);
  std::remove(dc_file.c_str());
}

void append_lines(korvane::Calculator& c, const std::vector<std::pair<char, std::string>>& lines) {
  for (const auto& [kind, text] : lines) korvane::append_program_line(c.program, c.st, text, kind);
}

void million_pass_loop() {
  korvane::bench::QuietCalculator b;
  korvane::Calculator& c = b.calc;
  append_lines(c, {{'L', "LOOP"}, {'M', "A"}, {'N', "1"}, {'S', "+"}, {'T', "DSE 00"}, {'G', "A"}, {'S', "END"}});
  c.program.name = "LOOP";
  auto korvane_run = [&] {
    c.registers[0] = korvane::ValueCell::number(1000000);
    c.st.x = korvane::ValueCell::number(0);
    korvane::reset_to_top(c, c);
    korvane::run_program(c, c);
    if (c.st.x.value() != 1000000) std::fprintf(stderr, "the loop did not count to 1,000,000\n");
  };
  std::string lua_file = write_scratch("loop.lua", "local x, c = 0, 1000000\nwhile c > 0 do x = x + 1 c = c - 1 end\n");
  std::string dc_file = write_scratch("loop.dc", "0 1000000sc[1+lc1-sclc0<A]sAlAxf\n");
  std::vector<double> t = alternate(korvane_run, {{"lua5.4", lua_file}, {"dc", dc_file}});
  char rate[32];
  std::snprintf(rate, sizeof rate, " (%3.0f M lines/s)", 5e6 / t[0] / 1e6);
  print_row("million-pass loop, 5 lines a pass", t[0], "lua5.4", t[1], rate);
  print_row("the same loop", t[0], "dc", t[2], rate);
  std::remove(lua_file.c_str());
  std::remove(dc_file.c_str());
}

void far_jumps() {
  korvane::bench::QuietCalculator b;
  korvane::Calculator& c = b.calc;
  std::vector<std::pair<char, std::string>> lines = {{'L', "FAR"}, {'G', "01"}};
  for (int i = 0; i < 14000; ++i) lines.push_back({'S', "X<>Y"});
  lines.push_back({'M', "01"});
  lines.push_back({'S', "END"});
  append_lines(c, lines);
  c.program.name = "FAR";
  constexpr int JUMPS = 10000;
  std::vector<double> t;
  for (int run = 0; run < RUNS; ++run) {
    t.push_back(in_process([&] {
      for (int i = 0; i < JUMPS; ++i) {
        korvane::go_to_line(c.program, c.st, 2);
        if (!korvane::find_local_label(c.program, c.st, "01")) std::fprintf(stderr, "label 01 not found\n");
      }
    }));
  }
  std::printf("%-44s korvane %8.3f us a jump\n", "GTO to a label 14,000 lines on", median(t) / JUMPS * 1e6);
}

}  // namespace

// With arguments keys, loop or jumps, only those figures (for a profile);
// other arguments (those scripts/bench hands every benchmark) are let be.
int main(int argc, char** argv) {
  std::vector<std::string> chosen(argv + 1, argv + argc);
  auto wanted = [&](const char* name) {
    bool any = false;
    for (const std::string& a : chosen) any |= a == "keys" || a == "loop" || a == "jumps";
    return !any || std::find(chosen.begin(), chosen.end(), name) != chosen.end();
  };
  if (wanted("keys")) hundred_thousand_keys();
  if (wanted("loop")) million_pass_loop();
  if (wanted("jumps")) far_jumps();
}
