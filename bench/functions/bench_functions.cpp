// 100,000 functions called by name through the XEQ prompt in a headless
// script, with the keyboard loop's redraw after each, and the name lookup alone.
#include <benchmark/benchmark.h>

#include <string>

#include "app/function_table.h"
#include "support/headless_run.h"

namespace {

constexpr int CALLS = 100000;
// Names from the start, the middle and the end of the table, the interface group included.
constexpr const char* NAMES[] = {"SIN", "ABS", "X<>Y", "RDN", "FRC", "SIGN", "CLX", "INT", "RSXON", "IBSTAT"};
constexpr int NAME_COUNT = sizeof NAMES / sizeof NAMES[0];

std::string calls_by_name() {
  std::string script = "2";
  for (int i = 0; i < CALLS; ++i) script.append("k{F9}").append(NAMES[i % NAME_COUNT]).append("{Enter}");
  return script;
}

void BM_HundredThousandCallsByName(benchmark::State& state) {
  korvane::KeyScript script = korvane::parse_key_script(calls_by_name());
  for (auto _ : state) {
    korvane::bench::run_headless(script.items, [](korvane::Calculator& calc) { benchmark::DoNotOptimize(calc.st.x); });
  }
  state.counters["calls"] = CALLS;
  state.counters["keys"] = static_cast<double>(script.items.size());
}
BENCHMARK(BM_HundredThousandCallsByName)->Unit(benchmark::kMillisecond);

void BM_FindFunction(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(korvane::find_function(NAMES[i]));
    i = (i + 1) % NAME_COUNT;
  }
}
BENCHMARK(BM_FindFunction);

}  // namespace

BENCHMARK_MAIN();
