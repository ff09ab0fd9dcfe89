// Paste and copy: a paste is a number for X or text for ALPHA, never keys;
// Ctrl+Ins copies what the display shows.
#include "app/clipboard.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/headless.h"

namespace korvane::testing {
namespace {

TEST(PastedNumber, TakesNumbersAsPeopleCopyThem) {
  struct Case {
    const char* text;
    bool radix_is_dot;
    std::optional<double> value;
  };
  const Case cases[] = {
      {"1e-5", true, 1e-5},
      {"  -7 \n", true, -7},
      {"+3.25", true, 3.25},
      {"1,234.5", true, 1234.5},
      {"1.234,5", false, 1234.5},
      {"2,5", false, 2.5},
      {".5", true, 0.5},
      {"6.02E23", true, 6.02e23},
      {"1e+3", true, 1000},
      {"0", true, 0},
      {"", true, std::nullopt},
      {"+", true, std::nullopt},
      {"1.2.3", true, std::nullopt},
      {"1e", true, std::nullopt},
      {"0x10", true, std::nullopt},
      {"1+1", true, std::nullopt},
      {"SIN", true, std::nullopt},
      {"1e999", true, std::nullopt},
      {"- 5", true, std::nullopt},
      {"5 6", true, std::nullopt},
      {"nan", true, std::nullopt},
      {"inf", true, std::nullopt},
      // Grouping marks only between groups of three left of the radix mark.
      {"1,2,3", true, std::nullopt},
      {"1,234,567.5", true, 1234567.5},
      {"-12,345", true, -12345},
      {"12,34", true, std::nullopt},
      {"1234,567", true, std::nullopt},
      {",123", true, std::nullopt},
      {"1,234,", true, std::nullopt},
      {"1,2345", true, std::nullopt},
      {"1,234.567,8", true, std::nullopt},
      {"1.234.567,5", false, 1234567.5},
      {"1.5", false, std::nullopt},
      {"1,234e3", true, 1234e3},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_pasted_number(c.text, c.radix_is_dot), c.value) << c.text;
}

TEST(Paste, ANumberBecomesXAsACompletedEntryWould) {
  struct Case {
    const char* keys;
    double x, y, z;
  };
  const Case cases[] = {
      {"{paste 4}", 4, 0, 0},
      {"2{Enter}{paste 4}", 4, 2, 0},    // Enter leaves stack lift off: X is replaced
      {"2{Enter}3{paste 4}", 4, 3, 2},   // the keyed 3 is a number of its own first
      {"5{paste  1e-5 }*", 5e-5, 0, 0},  // then the next key works on it
  };
  for (const auto& c : cases) {
    korvane::testing::Run r = run_keys(c.keys);
    EXPECT_DOUBLE_EQ(r.x(), c.x) << c.keys;
    EXPECT_DOUBLE_EQ(r.st().y.value(), c.y) << c.keys;
    EXPECT_DOUBLE_EQ(r.st().z.value(), c.z) << c.keys;
    EXPECT_TRUE(r.console->tones().empty()) << c.keys;
  }
}

// In HEX, OCT and BIN the digits are read in that base, as keyed digits are,
// so a copied X pastes back as the same number.
TEST(Paste, InAnotherBaseTheDigitsAreThatBases) {
  struct Case {
    const char* keys;
    std::optional<double> x;  // nullopt: refused, X stays 0
  } cases[] = {
      {"{F2}{paste 10}", 16},
      {"{F2}{paste  1F\n}", 31},
      {"{F2}{paste 7fffffff}", 2147483647},
      {"{F4}{paste 17}", 15},
      {"{F3}{paste 101}", 5},
      {"{F2}{paste 80000000}", std::nullopt},
      {"{F2}{paste 100000000000000000000}", std::nullopt},  // past 64 bits
      {"{F3}{paste 102}", std::nullopt},
      {"{F4}{paste 8}", std::nullopt},
      {"{F2}{paste -1}", std::nullopt},
      {"{F2}{paste 1.5}", std::nullopt},
      {"{F2}{paste 1e3}", 0x1E3},
      {"{F2}{paste }", std::nullopt},
  };
  for (const auto& c : cases) {
    korvane::testing::Run r = run_keys(c.keys);
    EXPECT_DOUBLE_EQ(r.x(), c.x.value_or(0)) << c.keys;
    EXPECT_EQ(r.console->tones().empty(), c.x.has_value()) << c.keys;
  }
  korvane::testing::Run round_trip = run_keys("{F2}1f{Enter}{C-Ins}");
  round_trip.keys("{paste " + round_trip.console->copied_text() + "}+");
  EXPECT_DOUBLE_EQ(round_trip.x(), 62);
}

TEST(Paste, AnythingElseIsRefusedWithTheErrorToneAndChangesNothing) {
  const char* cases[] = {
      "7{Enter}{paste SIN}",  // never runs a function
      "7{Enter}{paste 1+1}",
      "7{Enter}{F7}{paste 5}{F7}",   // nor records a line
      "7{Enter}{paste 1,2,3}",       // grouping marks where no group of three is
      "7{Enter}l{paste x}{BSpace}",  // a prompt for digits takes no letter
  };
  for (const char* keys : cases) {
    korvane::testing::Run r = run_keys(keys);
    EXPECT_DOUBLE_EQ(r.x(), 7) << keys;
    EXPECT_DOUBLE_EQ(r.st().y.value(), 7) << keys;
    ASSERT_FALSE(r.console->tones().empty()) << keys;
    EXPECT_EQ(r.console->tones().front(), std::make_pair(475, 4)) << keys;
  }
  korvane::testing::Run big = run_keys("{paste " + std::string(PASTE_LIMIT + 1, '1') + "}");
  EXPECT_EQ(big.x(), 0);
  EXPECT_EQ(big.console->tones().size(), 1u);
}

// At an argument prompt a paste is typed as keys would be: a name as ALPHA
// keys (F9 first), digits into a number prompt; each character no such key
// gives is refused with the tone, and what the prompt does not take is dropped.
TEST(Paste, AtAnArgumentPromptItIsTypedAsItsKeysWouldBe) {
  struct Case {
    const char* keys;
    double x;
    int register_5;
    size_t tones;
  } cases[] = {
      {"5k{paste FACT}{Enter}", 120, 0, 0},
      {"9k{paste sqrt\n}{Enter}", 3, 0, 0},  // letters as ALPHA keys give them
      {"7l{paste 05}", 7, 7, 0},
      {"7l{paste 0x5}", 7, 7, 1},
      {"7l{paste 056}", 7, 7, 0},                  // the 6 is no key of the calculator
      {"5l007l{F10}{paste 0}{paste 0}", 7, 7, 0},  // STO IND 00, and register 0 holds 5
  };
  for (const Case& k : cases) {
    korvane::testing::Run r = run_keys(k.keys);
    EXPECT_DOUBLE_EQ(r.x(), k.x) << k.keys;
    EXPECT_DOUBLE_EQ(r.calc->registers[5].value(), k.register_5) << k.keys;
    EXPECT_FALSE(r.st().entry_active) << k.keys;
    EXPECT_EQ(r.console->tones().size(), k.tones) << k.keys;
  }
  korvane::testing::Run name = run_keys("k{paste A\u03A3B}");  // Σ is no ALPHA key
  EXPECT_EQ(name.display(), "XEQ AB_");
  EXPECT_EQ(name.console->tones().size(), 1u);
}

TEST(Paste, InAlphaModeTheTextIsAppendedByThe24CharacterRule) {
  korvane::testing::Run r = run_keys("{F9}AB{paste CD\xC3\xA9\r\n}");  // é is 0x82 in code page 437
  EXPECT_EQ(r.st().alpha, "ABCD\x82");
  EXPECT_TRUE(r.console->tones().empty());

  korvane::testing::Run full = run_keys("{F9}ABCDEFGHIJKLMNOPQRST{paste UVWXYZ1234}");
  EXPECT_EQ(full.st().alpha, "GHIJKLMNOPQRSTUVWXYZ1234");
  EXPECT_EQ(full.console->tones().size(), 1u);

  for (const char* bad : {"{F9}AB{paste \xE2\x82\xAC}", "{F9}AB{paste A\tB}"}) {  // no byte for the euro sign; a tab
    korvane::testing::Run refused = run_keys(bad);
    EXPECT_EQ(refused.st().alpha, "") << bad;  // the keyed AB is still being keyed
    EXPECT_EQ(refused.st().entry_text, "AB") << bad;
    EXPECT_EQ(refused.console->tones().size(), 1u) << bad;
  }
}

TEST(Copy, CtrlInsCopiesWhatTheDisplayShows) {
  struct Case {
    const char* keys;
    const char* copied;
  };
  const Case cases[] = {
      {"2{Enter}3*{C-Ins}", "6.0"},
      {"12.5{C-Ins}", "12.5"},          // a number being keyed, as shown
      {"{F9}HELLO{F9}{C-Ins}", "0.0"},  // ALPHA mode left: X again
      {"{F9}HELLO{Enter}{F9}{C-Ins}", "HELLO"},
  };
  for (const auto& c : cases) {
    korvane::testing::Run r = run_keys(c.keys);
    EXPECT_EQ(r.console->copied_text(), c.copied) << c.keys;
  }
}

}  // namespace
}  // namespace korvane::testing
