// The undo history: what taking one step costs (a command that changed the
// stack, and one that changed program memory) at SIZE 500 with a 1,000-line
// program in memory, and the heap a full history holds there. The keyboard
// loop takes a step after each command, so the 100,000-key run of
// bench_spine includes it.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>

#include "machine/program_memory.h"
#include "machine/undo_history.h"
#include "support/headless_run.h"

namespace {

using korvane::Machine;
using korvane::UndoHistory;

// SIZE 500 (the start size) with a 1,000-line program, some lines commented.
Machine big_machine() {
  korvane::bench::QuietCalculator q;
  Machine m = static_cast<korvane::Machine&>(q.calc);
  for (int i = 0; i < 1000; ++i) {
    korvane::append_program_line(m.program, m.st, i % 2 ? "STO 05" : "RCL 12", 'T');
    if (i % 10 == 0) korvane::set_line_comment(m.program, *m.program.current, "a comment of some length");
  }
  for (size_t i = 0; i < m.registers.size(); ++i) m.registers[i] = korvane::ValueCell::number(static_cast<double>(i));
  return m;
}

// A command that changed the stack only: what most commands do; with the
// machine as it starts (range 0) and with the big one (range 1).
void BM_StepStackCommand(benchmark::State& state) {
  korvane::bench::QuietCalculator q;
  Machine m = state.range(0) ? big_machine() : static_cast<korvane::Machine&>(q.calc);
  UndoHistory history;
  history.start(m);
  double v = 0;
  for (auto _ : state) {
    history.before_pass(m);
    m.st.x = korvane::ValueCell::number(++v);
    history.record_command(m);
  }
  state.counters["steps"] = static_cast<double>(history.back_count());
}
BENCHMARK(BM_StepStackCommand)->Arg(0)->Arg(1);

// A keyed number or text: the state the next command starts from follows.
void BM_FollowKeying(benchmark::State& state) {
  Machine m = big_machine();
  UndoHistory history;
  history.start(m);
  m.st.entry_active = true;
  for (auto _ : state) {
    m.st.entry_text = m.st.entry_text.size() > 10 ? "1" : m.st.entry_text + "1";
    history.follow_keying(m);
  }
}
BENCHMARK(BM_FollowKeying);

// A line recorded in PRGM mode: program memory is copied into the step.
void BM_StepProgramLine(benchmark::State& state) {
  Machine m = big_machine();
  UndoHistory history;
  history.start(m);
  for (auto _ : state) {
    if (m.program.count > 1100) {
      state.PauseTiming();
      m = big_machine();
      state.ResumeTiming();
    }
    history.before_pass(m);
    korvane::insert_keyed_line(m.program, m.st, false, 'S', "CLX");
    history.record_command(m);
  }
}
BENCHMARK(BM_StepProgramLine)->Unit(benchmark::kMicrosecond);

// The heap a history full of the worst steps holds: each command changed
// program memory, a port, a register and a user key, 10,000 commands in a row.
void BM_FullHistoryHeap(benchmark::State& state) {
  for (auto _ : state) {
    Machine m = big_machine();
    size_t before = mallinfo2().uordblks;
    {
      UndoHistory history;
      history.start(m);
      for (int i = 0; i < 10000; ++i) {
        history.before_pass(m);
        korvane::insert_keyed_line(m.program, m.st, false, 'S', "CLX");
        if (m.program.count > 1100) korvane::go_to_line(m.program, m.st, 1), m = big_machine();
        m.io_ports.set(static_cast<size_t>(i % 65536), static_cast<uint8_t>(i % 255 + 1));
        m.registers[static_cast<size_t>(i % 500)] = korvane::ValueCell::number(-i);
        m.user_keys[static_cast<size_t>(i % 34)].name = "STEP" + std::to_string(i % 1000);
        history.record_command(m);
      }
      state.counters["heap_MB"] = static_cast<double>(mallinfo2().uordblks - before) / 1e6;
      state.counters["counted_MB"] = static_cast<double>(history.bytes()) / 1e6;
      state.counters["steps"] = static_cast<double>(history.back_count());
    }
  }
}
BENCHMARK(BM_FullHistoryHeap)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
