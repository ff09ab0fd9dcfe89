// The in-process headless runner of the tests.
#include "support/headless.h"

#include <stdexcept>
#include <utility>

#include "app/keyboard.h"
#include "machine/faults.h"
#include "screen/face.h"

namespace korvane::testing {
namespace {

// Plays key scripts against a calculator inside the test process. Each script is parsed before its
// keys reach the console, so a bad one throws first. drive then runs the keyboard loop until
// ScriptFinished or ExitRequest ends it, and the Run keeps console and calculator for further
// keys.
ScriptItems parse_or_throw(std::string_view script) {
  KeyScript parsed = parse_key_script(script);
  if (!parsed.error.empty()) throw std::invalid_argument(parsed.error);
  return parsed.items;
}

void drive(Run& run, bool start) {
  try {
    if (start) start_calculator(*run.calc);
    keyboard_loop(*run.calc);
  } catch (const ScriptFinished&) {
  } catch (const ExitRequest& e) {
    run.exited = true;
    run.status = e.status;
  }
}

std::tm fixed_clock() {
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 11;
  t.tm_mday = 22;
  t.tm_hour = 12;
  return t;
}

}  // namespace

std::string Run::display() const {
  std::string d = text(DISPLAY_ROW, DISPLAY_COL, DISPLAY_CELLS);
  while (!d.empty() && d.back() == ' ') d.pop_back();
  return d;
}

void Run::keys(std::string_view script) {
  console->add_keys(parse_or_throw(script));
  drive(*this, false);
}

Run run_keys(std::string_view script, std::vector<std::string> switches) {
  return run_keys_at(fixed_clock(), script, std::move(switches));
}

Run run_keys_at(const std::tm& clock, std::string_view script, std::vector<std::string> switches) {
  Run run;
  // The console comes first because the calculator is constructed from it. Both are held by
  // unique_ptr, so moving the Run leaves their addresses unchanged.
  run.console = std::make_unique<HeadlessConsole>(parse_or_throw(script), clock);
  run.calc = std::make_unique<Calculator>(*run.console, parse_switches(switches));
  drive(run, true);
  return run;
}

}  // namespace korvane::testing
