// A headless script of 100,000 keys (numbers keyed, ENTER, CHS, mode changes),
// with the full redraw after each key as the keyboard loop does it.
#include <benchmark/benchmark.h>

#include <string>

#include "support/headless_run.h"

namespace {

std::string hundred_thousand_keys() {
  // A number, ENTER, CHS while keying and on X, the ALPHA and
  // shift modes, the bases.
  const std::string round = "123.45{Enter}6o7{F9}{F9}{F10}{F10}o{F2}{F1}";
  std::string script;
  for (int i = 0; i < 5883; ++i) script += round;  // 17 keys a round
  return script;
}

// Runs the keys with the undo history (argument 1, as the calculator runs)
// and without it (0): the two times side by side are what keeping it costs.
void run_keys(benchmark::State& state, const std::string& keys) {
  korvane::KeyScript script = korvane::parse_key_script(keys);
  bool undo = state.range(0) != 0;
  for (auto _ : state) {
    korvane::bench::run_headless(
        script.items, [&](korvane::Calculator& calc) { calc.undo.kept = undo; },
        [](korvane::Calculator& calc) { benchmark::DoNotOptimize(calc.st.x); });
  }
  state.counters["keys"] = static_cast<double>(script.items.size());
}

void BM_HundredThousandKeys(benchmark::State& state) { run_keys(state, hundred_thousand_keys()); }
BENCHMARK(BM_HundredThousandKeys)->ArgName("undo")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The README's 100,000 keys: 12 ENTER 34 + 5 * 7 / ten thousand times, four
// commands in ten keys.
void BM_ArithmeticKeys(benchmark::State& state) {
  std::string keys;
  for (int i = 0; i < 10000; ++i) keys += "12{Enter}34+5*7/";
  run_keys(state, keys);
}
BENCHMARK(BM_ArithmeticKeys)->ArgName("undo")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
