// Any bytes as AUTORUN.PGM: loaded and run at start-up, then continued with
// R/S a few times, under a step limit. A fault the run raises (a result that
// is not finite, an interrupt) must end at the calculator's recovery, never
// outside it.
#include <cstdint>
#include <fstream>

#include "console/key_script.h"
#include "fuzz/fuzz_calculator.h"

using namespace korvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::empty_scratch_start_dir();
  std::ofstream(fuzzing::scratch_start_dir() / "AUTORUN.PGM", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  // Answers for the questions a program may ask, and R/S to go on after a STOP.
  fuzzing::run_calculator_on(parse_key_script("nn\\\\{Enter}\\\\").items, 64);
  return 0;
}
