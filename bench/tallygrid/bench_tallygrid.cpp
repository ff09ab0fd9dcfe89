// Benchmarks of tallygrid on a 20,000-line program: the report built in memory,
// and a whole run from a program file to a report file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "tools/tallygrid/collector.h"
#include "tools/tallygrid/program_reader.h"
#include "tools/tallygrid/report.h"
#include "tools/tallygrid/tallygrid.h"

namespace {

constexpr int PROGRAM_LINES = 20000;

// Appends one program line: KIND_AND_NAME, NUMBER, then REST and a CR LF.
void add_line(std::string& text, std::string_view kind_and_name, int number, std::string_view rest = {}) {
  text += kind_and_name;
  text += std::to_string(number);
  text += rest;
  text += "\r\n";
}

// A program of PROGRAM_LINES lines in the calculator's form (CR LF), with 90
// labels, 80 registers, 40 flags, tests, loops, comments and alpha lines.
std::string large_program() {
  std::string text = "LBIG\r\n;generated for the benchmark\r\n";
  for (int line = 2; line <= PROGRAM_LINES; ++line) {
    const int label = line % 90;
    switch (line % 12) {
      case 0: add_line(text, "M", label); break;
      case 1: add_line(text, "TSTO ", line % 80); break;
      case 2: add_line(text, "TFS? ", line % 40); break;
      case 3: add_line(text, "G", label); break;
      case 4: add_line(text, "TRCL IND ", line % 80, "\t;indirect"); break;
      case 5: text += "SX=Y?\r\n"; break;
      case 6: add_line(text, "X", (label + 7) % 90); break;
      case 7: text += "AHELLO WORLD\r\n"; break;
      case 8: add_line(text, "TISG ", line % 80); break;
      case 9: text += "SRTN\r\n"; break;
      case 10: text += "N1.5E-3\r\n"; break;
      default: add_line(text, "TSF ", line % 30); break;
    }
  }
  return text + "SEND\r\n";
}

void BM_ReportInMemory(benchmark::State& state) {
  const std::string program = large_program();
  for (auto _ : state) {
    tallygrid::PieceReader reader = tallygrid::PieceReader::over_text(program);
    tallygrid::Collector collector;
    tallygrid::read_program(reader, collector);
    std::string report;
    tallygrid::write_report(collector.result(), {}, {true, "BIG.PGM", "1-1-24,  0:00:00"}, report);
    benchmark::DoNotOptimize(report.data());
  }
  state.SetItemsProcessed(state.iterations() * PROGRAM_LINES);
}
BENCHMARK(BM_ReportInMemory)->Unit(benchmark::kMillisecond);

void BM_RunFileToFile(benchmark::State& state) {
  char directory[] = "/tmp/bench_tallygrid_XXXXXX";
  if (mkdtemp(directory) == nullptr) {
    state.SkipWithError("no temporary directory");
    return;
  }
  const std::string input = std::string(directory) + "/BIG.PGM";
  const std::string output = std::string(directory) + "/BIG.RPT";
  std::ofstream(input, std::ios::binary) << large_program();
  for (auto _ : state) {
    std::ostringstream out, err;
    benchmark::DoNotOptimize(tallygrid::run({input, output}, out, err));
  }
  std::remove(input.c_str());
  std::remove(output.c_str());
  rmdir(directory);
  state.SetItemsProcessed(state.iterations() * PROGRAM_LINES);
}
BENCHMARK(BM_RunFileToFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
