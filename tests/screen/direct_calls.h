// A started calculator whose screen functions the tests call directly, with
// keys fed to its key reader beforehand.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/key_script.h"
#include "support/headless.h"
#include "text/cp437.h"

namespace korvane::testing {

struct DirectCalls {
  Run run = run_keys("");

  Calculator& c() { return *run.calc; }
  const TextScreen& screen() const { return run.screen(); }
  // Queues keys for the next direct call.
  void feed(std::string_view script) {
    KeyScript parsed = parse_key_script(script);
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    run.console->add_keys(parsed.items);
  }
  // Calls f; a call still waiting for a key once the queued keys are used up
  // ends by ScriptFinished, which answers false.
  template <class F>
  bool finishes(F f) {
    try {
      f();
      return true;
    } catch (const ScriptFinished&) {
      return false;
    }
  }
  std::string text(int row, int col, int count) const { return screen().text(row, col, count); }
  std::string utf8(int row, int col, int count) const {
    std::string out;
    for (int i = 0; i < count; ++i) append_utf8(out, cp437_to_unicode(screen().at(row, col + i).ch));
    return out;
  }
  uint8_t attr(int row, int col) const { return screen().at(row, col).attr; }
  // True when every cell of the run has the attribute.
  bool all_attr(int row, int col, int count, uint8_t a) const {
    for (int i = 0; i < count; ++i) {
      if (attr(row, col + i) != a) return false;
    }
    return true;
  }
  size_t tone_count() const { return run.console->tones().size(); }
};

}  // namespace korvane::testing
