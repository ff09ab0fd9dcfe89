// Time per call of display_text_decimal, the work show_x does after every key.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>

#include "machine/format.h"

namespace korvane {
namespace {

// Typical X values, from a tiny to a huge one, so normalisation loops of every length run.
constexpr std::array<double, 8> VALUES = {1.5, 2.0 / 3.0, -1234.5678, 1E-5, 1E100, 9.9999, 123456789012.3456, 4.9E-300};

void run(benchmark::State& state, DisplayFormat format, FormatMarks marks) {
  const int digits = static_cast<int>(state.range(0));
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(display_text_decimal(VALUES[i], digits, format, marks));
    i = (i + 1) % VALUES.size();
  }
}

void BM_DisplayFix(benchmark::State& state) { run(state, DisplayFormat::Fix, {true, false}); }
void BM_DisplayFixGrouped(benchmark::State& state) { run(state, DisplayFormat::Fix, {true, true}); }
void BM_DisplaySci(benchmark::State& state) { run(state, DisplayFormat::Sci, {true, false}); }
void BM_DisplayEng(benchmark::State& state) { run(state, DisplayFormat::Eng, {true, false}); }

BENCHMARK(BM_DisplayFix)->Arg(4)->Arg(9)->Arg(15);
BENCHMARK(BM_DisplayFixGrouped)->Arg(4)->Arg(15);
BENCHMARK(BM_DisplaySci)->Arg(4)->Arg(15);
BENCHMARK(BM_DisplayEng)->Arg(4)->Arg(15);

}  // namespace
}  // namespace korvane
