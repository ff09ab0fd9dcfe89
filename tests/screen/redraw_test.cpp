// The redraw after a key writes lines whose inputs did not change from the
// texts it kept: over a long random key script, the screen after every key
// is the one a calculator that formats every line again shows.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/headless.h"

namespace korvane {
namespace {

using testing::run_keys;

// Keys that change the stack, the registers (the window's page and bar
// too), the display format, the radix and grouping marks, ALPHA and the modes.
constexpr const char* KEYS[] = {"0",
                                "1",
                                "2",
                                "5",
                                "7",
                                "9",
                                ".",
                                "{Enter}",
                                "+",
                                "-",
                                "*",
                                "/",
                                "o",
                                "{BSpace}",
                                "l01",
                                "l02",
                                "l07",
                                "l13",
                                "l00",
                                "m01",
                                "m13",
                                "l+01",
                                "l*02",
                                "123456.789",
                                "0.000123",
                                "{F10}z04",
                                "{F10}z00",
                                "{F10}z09",
                                "{F10}=03{Enter}",
                                "{F10}?05",
                                "k{F9}SF{Enter}28",
                                "k{F9}CF{Enter}28",
                                "k{F9}SF{Enter}29",
                                "k{F9}CF{Enter}29",
                                "{Up}",
                                "{Down}",
                                "{PgUp}",
                                "{PgDn}",
                                "{Home}",
                                "{End}",
                                "{F9}AB{F9}",
                                "{F9}TEXT{F10}l05{F9}",
                                "{F9}",
                                "{F10}",
                                "1E99{Enter}*",
                                "-1E-99",
                                "x",
                                "y"};

TEST(RedrawTest, EveryKeyLeavesTheScreenAFullRedrawGives) {
  std::mt19937 random(23);
  auto kept = run_keys("");
  auto fresh = run_keys("");
  std::string script;
  for (int step = 0; step < 3000; ++step) {
    std::string key = KEYS[random() % std::size(KEYS)];
    script += key;
    fresh.calc->drawn_lines.forget();
    kept.keys(key);
    fresh.keys(key);
    ASSERT_EQ(kept.screen().cells(), fresh.screen().cells()) << "after " << script;
  }
}

}  // namespace
}  // namespace korvane
