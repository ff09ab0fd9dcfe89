// Runs a calculator headless over a key script, as the benchmarks measure it,
// in a start directory of its own (the calculator's start-up checks for its
// PGM folder and would otherwise wait in a message box).
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/calculator.h"
#include "app/keyboard.h"
#include "console/headless_console.h"
#include "machine/faults.h"

namespace korvane::bench {

// Changes into a fresh start directory with PGM, CNV and MEM, once.
inline void enter_start_directory() {
  static const bool entered = [] {
    std::string dir = (std::filesystem::temp_directory_path() / "korvane-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) return false;
    for (const char* sub : {"PGM", "CNV", "MEM"}) std::filesystem::create_directory(std::filesystem::path(dir) / sub);
    return chdir(dir.c_str()) == 0;
  }();
  (void)entered;
}

// A fresh scratch directory (its path ends in '/'), removed at the end.
struct ScratchDir {
  std::string path;
  ScratchDir() {
    char pattern[] = "/tmp/korvane_bench_XXXXXX";
    path = mkdtemp(pattern);
    path += '/';
  }
  ~ScratchDir() { std::filesystem::remove_all(path); }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
};

// A calculator over the headless console with no keys and no banner, for
// benchmarks that call its functions directly.
struct QuietCalculator {
  HeadlessConsole console{{}};
  Calculator calc{console, [] {
                    Settings s;
                    s.no_banner = true;
                    return s;
                  }()};
};

// Starts a calculator without the banner and runs the script to its end;
// prepare sees the calculator before it starts, inspect afterwards.
template <class Prepare, class Inspect>
void run_headless(const ScriptItems& script, Prepare&& prepare, Inspect&& inspect) {
  enter_start_directory();
  HeadlessConsole console(script);
  Settings settings;
  settings.no_banner = true;
  Calculator calc(console, settings);
  prepare(calc);
  try {
    start_calculator(calc);
    keyboard_loop(calc);
  } catch (const ScriptFinished&) {
  }
  inspect(calc);
}

template <class Inspect>
void run_headless(const ScriptItems& script, Inspect&& inspect) {
  run_headless(
      script, [](Calculator&) {}, inspect);
}

}  // namespace korvane::bench
