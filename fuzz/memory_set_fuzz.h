// What the memory-set fuzz targets share: an input written as one file of
// the set F in the scratch memory directory, a calculator over a headless
// console with answers for every message, and the checks every cell passes.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "app/calculator.h"
#include "app/function_table.h"
#include "console/headless_console.h"
#include "fuzz/fuzz_calculator.h"

namespace korvane::fuzzing {

// Writes the input as MEM/F + extension in a fresh scratch start directory.
inline void put_set_file(std::string_view extension, const uint8_t* data, size_t size) {
  empty_scratch_start_dir();
  std::ofstream(scratch_start_dir() / "MEM" / ("F" + std::string(extension)), std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// A calculator at rest in the scratch start directory, ALPHA naming the set F.
struct SetCalculator {
  CurrentDirectory in_scratch{scratch_start_dir()};  // the calculator's start directory
  HeadlessConsole console{parse_key_script(std::string(64, 'n')).items};
  std::unique_ptr<Calculator> calc;
  SetCalculator() {
    Settings settings;
    settings.no_banner = true;
    calc = std::make_unique<Calculator>(console, settings);
    calc->st.alpha = "F";
  }
  // Runs a function's handler; a message box takes one of the answers.
  void call(std::string_view name) {
    try {
      find_function(name)->handler(*calc, *calc);
    } catch (const ScriptFinished&) {
      std::abort();  // more boxes than any function shows
    }
  }
};

// A cell as the calculator may hold it: a finite number or an alpha text with
// its NUL within the 8 bytes.
inline void check_cell(const ValueCell& c) {
  if (c.type == 'a') {
    if (std::memchr(c.data, 0, sizeof c.data) == nullptr) std::abort();
  } else if (c.type != 'n' || !std::isfinite(c.value())) {
    std::abort();
  }
}

inline void check_registers(const Calculator& c) {
  if (c.st.size < 1 || static_cast<size_t>(c.st.size) != c.registers.size()) std::abort();
  for (const ValueCell& r : c.registers) check_cell(r);
}

}  // namespace korvane::fuzzing
