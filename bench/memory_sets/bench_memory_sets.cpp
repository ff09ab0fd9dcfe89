// WRTA then READA of a whole memory with SIZE 10,000: the status, key and
// register files written (each through a temporary and a rename) and read back.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "app/calculator.h"
#include "app/function_table.h"
#include "console/headless_console.h"
#include "memory/memory_sets.h"

namespace {

using korvane::Calculator;
using korvane::ValueCell;

constexpr int REGISTERS = 10000;

void call(Calculator& c, std::string_view name) { korvane::find_function(name)->handler(c, c); }

void BM_WrtaThenReadaOfTenThousandRegisters(benchmark::State& state) {
  char pattern[] = "/tmp/korvane_bench_memory_XXXXXX";
  std::string dir = std::string(mkdtemp(pattern)) + "/";
  korvane::HeadlessConsole console{{}};
  korvane::Settings settings;
  settings.no_banner = true;
  Calculator c(console, settings);
  c.dirs.edit().memory = dir;
  korvane::apply_register_count(c, c, REGISTERS);
  for (int r = 0; r < REGISTERS; ++r) {
    c.registers[static_cast<size_t>(r)] = r % 10 == 0 ? ValueCell::alpha(std::string("R").append(std::to_string(r)))
                                                      : ValueCell::number(r * 1.2345678901 - 5000);
  }
  for (auto _ : state) {
    c.st.alpha = "BIG";
    call(c, "WRTA");
    call(c, "READA");
  }
  // Fifteen digits come back: the register file holds FIX 15 text.
  if (c.st.size != REGISTERS || std::abs(c.registers[9999].value() - (9999 * 1.2345678901 - 5000)) > 1e-9 ||
      c.registers[9990].text() != "R9990") {
    state.SkipWithError("the registers did not come back");
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WrtaThenReadaOfTenThousandRegisters)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
