// Any bytes as a status file: READS applies only what the machine can hold
// (finite numbers, alpha texts with their NUL, a register count, digits,
// format and port in range), and what WRTS then writes reads back the same.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "fuzz/memory_set_fuzz.h"
#include "machine/stack.h"
#include "memory/memory_sets.h"
#include "storage/status_file.h"

namespace {

using namespace korvane;

void check_state(const Calculator& c) {
  const CalcState& s = c.st;
  for (const ValueCell* cell : {&s.x, &s.y, &s.z, &s.t, &s.last_x}) fuzzing::check_cell(*cell);
  if (s.alpha.size() > CalcState::ALPHA_MAX + 1 || s.alpha.find('\0') != std::string::npos) std::abort();
  fuzzing::check_registers(c);
  if (s.display_digits < 0 || s.display_digits > 15 || s.display_format < 0 || s.display_format > 2) std::abort();
  if (c.print_state.port < 0 || c.print_state.port > 2) std::abort();
  for (int n = 0; n < flag::COUNT; ++n) {
    if (s.flags[n] > 1) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::put_set_file(".MST", data, size);
  fuzzing::SetCalculator first;
  first.call("READS");
  check_state(*first.calc);

  // What the machine holds now is written and read back unchanged.
  StatusBytes written = status_bytes(*first.calc);
  fuzzing::SetCalculator second;
  StatusRead read = apply_status_bytes(*second.calc, written);
  if (!read.complete || !read.size) std::abort();
  apply_register_count(*second.calc, *second.calc, *read.size);
  if (status_bytes(*second.calc) != written) std::abort();
  return 0;
}
