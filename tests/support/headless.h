// Runs a calculator in-process over the headless console: a key script in,
// the machine state, the screen cells and the tones out.
#pragma once

#include <ctime>
#include <memory>
#include <string>
#include <string_view>

#include "app/calculator.h"
#include "console/headless_console.h"

namespace korvane::testing {

struct Run {
  std::unique_ptr<HeadlessConsole> console;
  std::unique_ptr<Calculator> calc;
  int status = 0;       // 0 when the script ended, else the exit status
  bool exited = false;  // the calculator ran its orderly exit

  CalcState& st() { return calc->st; }
  const TextScreen& screen() const { return console->screen(); }
  // The characters of a screen row from col, count cells, as code page 437.
  std::string text(int row, int col = 0, int count = 80) const { return screen().text(row, col, count); }
  // The display line as shown, trailing blanks cut.
  std::string display() const;
  double x() const { return calc->st.x.value(); }
  // Feeds more keys to the same calculator and runs until they are used up.
  void keys(std::string_view script);
};

// Starts a calculator with the given switches (default: no banner) and runs
// the script until a key is awaited after its last key.
Run run_keys(std::string_view script, std::vector<std::string> switches = {"/X"});
// The same with the virtual clock starting at a given local date and time.
Run run_keys_at(const std::tm& clock, std::string_view script, std::vector<std::string> switches = {"/X"});

}  // namespace korvane::testing
