// The in-process headless run of the installer.
#include "headless_run.h"

#include <gtest/gtest.h>

#include "console/key_script.h"

namespace korvane::keyinstall::testing {

// Runs the installer until it returns or the script runs out; only a return sets outcome, but the
// screen is kept either way.
HeadlessRun run_script(const std::optional<std::string>& file, std::string_view script, bool colour) {
  KeyScript parsed = parse_key_script(script);
  EXPECT_EQ(parsed.error, "");
  HeadlessConsole console(parsed.items, HeadlessConsole::default_start(), colour);
  HeadlessRun run;
  try {
    run.outcome = run_installer(console, file);
  } catch (const ScriptFinished&) {
    run.script_ended = true;
  }
  run.screen = console.screen();
  return run;
}

std::string row_text(const TextScreen& screen, int row) {
  std::string text = screen.text(row);
  // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so everything is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace korvane::keyinstall::testing
