// A long TRACE run (8,004 program lines, a trace line each): printed to a
// file port on an 80-column display, the same with the paper drawn beside
// the face at 140 x 30, and to the paper port alone. The console presents as
// the terminal does, every 50 ms from the poll between lines, and draws what
// changed into a copy of the cells, so the paper's cost is all there but
// the terminal's own.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/calculator.h"
#include "machine/program_memory.h"
#include "printing/printer.h"
#include "program/runner.h"
#include "support/headless_run.h"

namespace {

using korvane::Calculator;
using Clock = std::chrono::steady_clock;

constexpr auto PRESENT_INTERVAL = std::chrono::milliseconds(50);

class PresentingConsole : public korvane::HeadlessConsole {
 public:
  PresentingConsole() : HeadlessConsole({}) {}
  using HeadlessConsole::set_size;

  void present() override {
    last_present_ = Clock::now();
    paint_side();
    // What the terminal compares before it draws.
    shown_.resize(static_cast<size_t>(side_cols() * display_rows()));
    for (int r = 0; r < display_rows(); ++r) {
      for (int c = 0; c < side_cols(); ++c) {
        korvane::Cell& was = shown_[static_cast<size_t>(r * side_cols() + c)];
        if (!(was == side_at(r, c))) was = side_at(r, c), ++cells_drawn;
      }
    }
    ++presents;
  }
  std::optional<korvane::InputEvent> poll_event() override {
    if (Clock::now() - last_present_ >= PRESENT_INTERVAL) present();
    return HeadlessConsole::poll_event();
  }

  long presents = 0, cells_drawn = 0;

 private:
  Clock::time_point last_present_ = Clock::now();
  std::vector<korvane::Cell> shown_;
};

constexpr const char* COUNT_PROGRAM[][2] = {
    {"L", "COUNT"}, {"N", "0"},      {"T", "STO 00"}, {"M", "01"},   {"T", "RCL 00"}, {"N", "1"},
    {"S", "+"},     {"T", "STO 00"}, {"N", "1000"},   {"S", "X>Y?"}, {"G", "01"},     {"S", "END"},
};

void trace_run(benchmark::State& state, const std::string& port, int cols, int rows) {
  korvane::bench::enter_start_directory();
  korvane::bench::ScratchDir dir;
  std::string spec = port == "file" ? dir.path + "paper.txt" : port;
  setenv("KORVANE_LPT1", spec.c_str(), 1);
  PresentingConsole console;
  console.set_size(cols, rows);
  korvane::Settings settings;
  settings.no_banner = true;
  Calculator c(console, settings);
  for (const auto& line : COUNT_PROGRAM) korvane::append_program_line(c.program, c.st, line[1], line[0][0]);
  c.program.name = "COUNT";
  c.st.flags[korvane::flag::PRINT_ENABLE] = 1;
  c.st.flags[korvane::flag::TRACE_MODE] = 1;
  if (!korvane::select_printer(c, c)) state.SkipWithError("no printer");
  for (auto _ : state) {
    korvane::reset_to_top(c, c);
    korvane::run_program(c, c);
    if (c.registers[0].value() != 1000) state.SkipWithError("the count did not reach 1,000");
  }
  console.present();
  state.counters["lines/s"] = benchmark::Counter(8004, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["presents"] = static_cast<double>(console.presents);
  state.counters["paper_lines"] = static_cast<double>(c.printers().paper.line_count());
  c.printers().printer.close();
}

void BM_TraceToAFilePort(benchmark::State& state) { trace_run(state, "file", 80, 25); }
void BM_TraceToAFilePortWithThePaperBeside(benchmark::State& state) { trace_run(state, "file", 140, 30); }
void BM_TraceToThePaperPortBeside(benchmark::State& state) { trace_run(state, "paper", 140, 30); }
BENCHMARK(BM_TraceToAFilePort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TraceToAFilePortWithThePaperBeside)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TraceToThePaperPortBeside)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
