// How long a catalog takes to open: CAT 2 over 500 program files (the label
// catalog built from the files, as DIRPGM and start-up do, then the chooser
// shown), and the two function catalogs, each left with Esc.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/calculator.h"
#include "catalogs/catalogs.h"
#include "console/headless_console.h"
#include "console/key_script.h"
#include "storage/label_catalog.h"
#include "support/headless_run.h"

namespace {

using korvane::Calculator;

using korvane::bench::ScratchDir;

struct Bench : korvane::bench::QuietCalculator {
  // Shows a catalog on the face and leaves it with Esc.
  void show_and_leave(char mode) {
    console.add_keys(korvane::parse_key_script("{Escape}").items);
    if (korvane::show_catalog(calc, calc, static_cast<korvane::CatalogMode>(mode), korvane::CatalogView::Chooser) != -1)
      std::abort();
  }
};

// 500 program files of 42 lines, each with its own label and four SUB labels.
void write_programs(const std::string& dir) {
  for (int i = 0; i < 500; ++i) {
    std::string name = std::string(1, 'P').append(std::to_string(i));  // GCC 12 warns wrongly about the operator+ form
    std::ofstream out(dir + name + ".PGM", std::ios::binary);
    out << "L" << name << "\r\n";
    for (int j = 0; j < 40; ++j) out << (j % 10 ? "SSIN\r\n" : "LSUB\r\n");
    out << "SEND\r\n";
  }
}

void BM_Cat2OverFiveHundredFiles(benchmark::State& state) {
  ScratchDir dir;
  write_programs(dir.path);
  Bench b;
  b.calc.dirs.edit().program = dir.path;
  b.calc.st.flags[korvane::flag::MOUSE] = 1;  // with the arrows box and the redraw after it
  for (auto _ : state) {
    korvane::build_label_catalog(b.calc, b.calc);
    b.show_and_leave('p');
  }
}
BENCHMARK(BM_Cat2OverFiveHundredFiles)->Unit(benchmark::kMillisecond);

void BM_Cat2FromTheBuiltCatalog(benchmark::State& state) {
  ScratchDir dir;
  write_programs(dir.path);
  Bench b;
  b.calc.dirs.edit().program = dir.path;
  korvane::build_label_catalog(b.calc, b.calc);
  for (auto _ : state) b.show_and_leave('p');
}
BENCHMARK(BM_Cat2FromTheBuiltCatalog)->Unit(benchmark::kMicrosecond);

void BM_Cat3InternalFunctions(benchmark::State& state) {
  Bench b;
  for (auto _ : state) b.show_and_leave('i');
}
BENCHMARK(BM_Cat3InternalFunctions)->Unit(benchmark::kMicrosecond);

void BM_Cat6InterfaceFunctions(benchmark::State& state) {
  Bench b;
  for (auto _ : state) b.show_and_leave('x');
}
BENCHMARK(BM_Cat6InterfaceFunctions)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
