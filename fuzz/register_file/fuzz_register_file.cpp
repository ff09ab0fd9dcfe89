// Any bytes as a register file: READR, READRX and WRTRX at a pointer taken
// from the input, and WRTR, leave only finite numbers and short alpha texts
// in the registers; a rewritten file reads back to the same alpha registers.
#include <cstdint>
#include <cstdlib>

#include "fuzz/memory_set_fuzz.h"
#include "memory/memory_sets.h"

namespace {

constexpr int REGISTERS = 30;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace korvane;
  fuzzing::put_set_file(".MRG", data, size);
  fuzzing::SetCalculator first;
  Calculator& c = *first.calc;
  apply_register_count(c, c, REGISTERS);
  first.call("READR");
  fuzzing::check_registers(c);

  // A data-file walk from a record the input chooses.
  c.st.x = ValueCell::number(size > 0 ? data[0] % 40 : 0);
  first.call("SEEKR");
  c.st.x = ValueCell::number(2.027);
  first.call("READRX");
  fuzzing::check_registers(c);
  first.call("WRTRX");
  first.call("WRTR");

  fuzzing::SetCalculator second;
  apply_register_count(*second.calc, *second.calc, REGISTERS);
  second.call("READR");
  fuzzing::check_registers(*second.calc);
  for (int r = 0; r < REGISTERS; ++r) {
    const ValueCell& a = c.registers[static_cast<size_t>(r)];
    const ValueCell& b = second.calc->registers[static_cast<size_t>(r)];
    if (a.is_alpha() != b.is_alpha() || (a.is_alpha() && a.text() != b.text())) std::abort();
  }
  return 0;
}
