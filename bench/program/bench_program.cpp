// The runner counting to 1,000,000 in a register (8 lines a pass), loading
// and saving a 10,000-line program, and the label catalog over 500 files.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/calculator.h"
#include "app/keyboard.h"
#include "console/headless_console.h"
#include "machine/faults.h"
#include "machine/program_memory.h"
#include "program/runner.h"
#include "storage/label_catalog.h"
#include "storage/program_file.h"
#include "support/headless_run.h"

namespace {

using korvane::Calculator;

using Bench = korvane::bench::QuietCalculator;
using korvane::bench::ScratchDir;

// Each pair is a line's kind, of which only the first character is used, and its text. With the
// limit in X and the count in Y, X>Y? holds while the count is below 1,000,000 and G goes back to
// M 01; at 1,000,000 the G is passed over and END is reached.
constexpr const char* COUNT_PROGRAM[][2] = {
    {"L", "COUNT"}, {"N", "0"},      {"T", "STO 00"},  {"M", "01"},   {"T", "RCL 00"}, {"N", "1"},
    {"S", "+"},     {"T", "STO 00"}, {"N", "1000000"}, {"S", "X>Y?"}, {"G", "01"},     {"S", "END"},
};

void BM_CountToAMillion(benchmark::State& state) {
  Bench b;
  Calculator& c = b.calc;
  // The program is entered once, before the timed loop, so only running it is measured.
  for (const auto& line : COUNT_PROGRAM) korvane::append_program_line(c.program, c.st, line[1], line[0][0]);
  c.program.name = "COUNT";
  for (auto _ : state) {
    // A run leaves off at the end of the program, so each iteration must go back to the top. The
    // register needs no clearing here: the program's own first lines store 0 in it.
    korvane::reset_to_top(c, c);
    korvane::run_program(c, c);
    if (c.registers[0].value() != 1000000) state.SkipWithError("the count did not reach 1,000,000");
  }
  // 8 lines a pass, a million passes, and the 4 lines around the loop.
  double lines = 8.0 * 1000000 + 4;
  // The counter takes the lines of one iteration and the library scales them by the iterations: a
  // run of 0.5 s shows about 16 million lines/s.
  state.counters["lines/s"] = benchmark::Counter(lines, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CountToAMillion)->Unit(benchmark::kMillisecond);

std::string ten_thousand_lines() {
  std::string file = "LBIG\r\n";
  // With the label before and END after, these 9,998 lines make exactly the 10,000 that the load
  // is checked against. Every third is X<>Y, the others a store with a comment.
  for (int i = 0; i < 9998; ++i) file += i % 3 ? "TSTO 01\t;store it\r\n" : "SX<>Y\r\n";
  return file + "SEND\r\n";
}

void BM_LoadAndSaveTenThousandLines(benchmark::State& state) {
  ScratchDir dir;
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the loop opens it.
  std::ofstream(dir.path + "BIG.PGM", std::ios::binary) << ten_thousand_lines();
  Bench b;
  Calculator& c = b.calc;
  c.dirs.edit().program = dir.path;
  for (auto _ : state) {
    std::FILE* f = korvane::open_program_file(c, c, ".PGM", dir.path, "BIG");
    // Memory is emptied before each load, so the count checked next belongs to this load alone.
    korvane::reset_program_memory(c.program, c.st);
    if (!korvane::load_program_file(c, c, f) || c.program.count != 10000) state.SkipWithError("load failed");
    c.program.name = "BIG";
    if (!korvane::save_program_file(c, c)) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_LoadAndSaveTenThousandLines)->Unit(benchmark::kMillisecond);

void BM_LabelCatalogOverFiveHundredFiles(benchmark::State& state) {
  ScratchDir dir;
  for (int i = 0; i < 500; ++i) {
    std::string name = "P";
    name += std::to_string(i);
    std::ofstream out(dir.path + name + ".PGM", std::ios::binary);
    out << "L" << name << "\r\n";
    // j = 0, 10, 20 and 30 give four SUB labels, which with the file's own name makes five labels
    // a file.
    for (int j = 0; j < 40; ++j) out << (j % 10 ? "SSIN\r\n" : "LSUB\r\n");
    out << "SEND\r\n";
  }
  Bench b;
  Calculator& c = b.calc;
  c.dirs.edit().program = dir.path;
  for (auto _ : state) {
    korvane::build_label_catalog(c, c);
    // 500 files of 5 labels make 2,500 entries. The repeated SUB labels count each time, and the
    // total must stay the same when the catalog is built again.
    if (c.label_catalog->entries.size() != 500 * 5) state.SkipWithError("catalog incomplete");
  }
}
BENCHMARK(BM_LabelCatalogOverFiveHundredFiles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
