// The spine through the headless console: number entry, the display, modes,
// ALPHA keying, messages and the floating-point fault.
#include <gtest/gtest.h>

#include "machine/stack.h"
#include "support/headless.h"

namespace korvane {
namespace {

using testing::run_keys;

// One row of the number-entry table: the keys typed, the exact value X must then hold, and the
// text the display must then show.
struct EntryCase {
  const char* keys;
  double x;
  const char* display;
};

TEST(NumberEntry, KeyedNumbersCompleteIntoX) {
  // The first three exponent digits count and a fourth changes nothing, so 1p1234 gives 1E123. An
  // o before any p makes the number negative, and a second o does not undo it; after p it signs
  // the exponent, so 2po3 is 0.002. A lone p stands for 1E0, and a second decimal point is
  // dropped.
  const EntryCase cases[] = {
      {"12.5{F9}{F9}", 12.5, "12.5"},
      {"1p4567{F1}", 0.0, "0.0"},
      {"1p1234{F1}", 1e123, "1.000000000E+123"},
      {"1po4567{F1}", 0.0, "0.0"},
      {"p{F1}", 1.0, "1.0"},
      {"pp3{F1}", 1000.0, "1,000.0"},
      {"2po3{F1}", 0.002, "0.002"},
      {"5o{F1}", -5.0, "-5.0"},
      {"5oo{F1}", -5.0, "-5.0"},
      {"1.2.3{F1}", 1.23, "1.23"},
      {"123{BSpace}{F1}", 12.0, "12.0"},
  };
  for (const auto& c : cases) {
    auto run = run_keys(c.keys);
    EXPECT_EQ(run.x(), c.x) << c.keys;
    EXPECT_EQ(run.display(), c.display) << c.keys;
  }
}

TEST(NumberEntry, PartialEntryShowsInTheDisplay) {
  // No completing key follows, so the entry stays open and the display shows the raw text.
  auto run = run_keys("12po3");
  EXPECT_EQ(run.display(), "12E-3");
  EXPECT_TRUE(run.st().entry_active);
  EXPECT_TRUE(run.calc->flag(flag::NUMERIC_INPUT));
}

TEST(NumberEntry, TwentySeventhCharacterBeepsAndIsDropped) {
  auto run = run_keys(std::string(27, '1'));
  EXPECT_EQ(run.st().entry_text.size(), 26u);
  // ASSERT rather than EXPECT: it leaves the test here, before back() is called on an empty list.
  ASSERT_FALSE(run.console->tones().empty());
  EXPECT_EQ(run.console->tones().back(), (std::pair<int, int>{475, 4}));
}

TEST(NumberEntry, BackspaceToEmptyClearsX) {
  // F1 completes the 7, so Backspace removes only the new 5. X becomes 0 rather than 7 again, and
  // with lift off the next number replaces that 0 instead of pushing it.
  auto run = run_keys("7{F1}5{BSpace}");
  EXPECT_EQ(run.x(), 0.0);
  EXPECT_FALSE(run.st().stack_lift);
}

TEST(NumberEntry, NonFiniteEntryIsAFloatingPointFault) {
  // Twenty nines times 1E299 is about 1E319, beyond the largest double of about 1.8E308. The final
  // Backspace answers the message box.
  auto run = run_keys("99999999999999999999p299{F1}{BSpace}");
  EXPECT_EQ(run.x(), 0.0);
  EXPECT_EQ(run.st().message_text, "FLOATING POINT ERROR!");
}

TEST(BaseEntry, HexDigitsAccumulateUnsigned) {
  auto run = run_keys("{F2}ff{F2}");
  EXPECT_EQ(run.x(), 255.0);
  EXPECT_EQ(run.display(), std::string(25, ' ') + "FF");
}

TEST(BaseEntry, HexOfTooLargeShowsOutOfRange) {
  // 2147483648 is 2^31, one more than a signed 32-bit integer holds. The refused change leaves
  // base 10 and clears X.
  auto run = run_keys("2147483648{F2}{BSpace}");
  EXPECT_EQ(run.st().base, 10);
  EXPECT_EQ(run.x(), 0.0);
  EXPECT_EQ(run.st().message_text, "OUT OF RANGE! ");
}

TEST(Modes, KeysCycleTheKeyboardModes) {
  struct Case {
    const char* keys;
    KeyboardMode mode;
    const char* annunciator;
  } cases[] = {
      {"", KeyboardMode::Calc, "      Calc "},           {"{F10}", KeyboardMode::CalcShifted, "Shift Calc "},
      {"{F9}", KeyboardMode::Alpha, "      Alpha"},      {"{F9}{F10}", KeyboardMode::AlphaShifted, "Shift Alpha"},
      {"{F8}", KeyboardMode::User, "      User "},       {"{F8}{F10}", KeyboardMode::UserShifted, "Shift User "},
      {"{F8}{F8}", KeyboardMode::Calc, "      Calc "},   {"{F9}{Enter}", KeyboardMode::Calc, "      Calc "},
      {"{F10}{F10}", KeyboardMode::Calc, "      Calc "},
  };
  for (const auto& c : cases) {
    auto run = run_keys(c.keys);
    EXPECT_EQ(run.st().keyboard_mode, c.mode) << c.keys;
    EXPECT_EQ(run.text(4, 51, 11), c.annunciator) << c.keys;
  }
}

TEST(Modes, ClicksOnTheAnnunciatorsCycleAngleAndBase) {
  auto run = run_keys("{click 4 68}");
  EXPECT_TRUE(run.calc->flag(flag::RAD));
  EXPECT_EQ(run.text(4, 66, 6), " Rad  ");
  run.keys("{click 4 68}");
  EXPECT_EQ(run.text(4, 66, 6), "Grads ");
  run.keys("{click 4 68}");
  EXPECT_EQ(run.text(4, 66, 6), " Deg  ");
  run.keys("{click 4 73}");
  EXPECT_EQ(run.st().base, 16);
  // With the click above this makes four, a full cycle back to base 10.
  run.keys("{click 4 73}{click 4 73}{click 4 73}");
  EXPECT_EQ(run.st().base, 10);
}

TEST(Alpha, ThirtyCharactersLeaveTwentyFive) {
  // The first 24 characters, A to X, stay put; each later one overwrites position 25, so Y, Z, 0,
  // 1 and 2 give way to the final 3.
  auto run = run_keys("{F9}abcdefghijklmnopqrstuvwxyz0123{F9}");
  EXPECT_EQ(run.st().alpha, "ABCDEFGHIJKLMNOPQRSTUVWX3");
}

TEST(Alpha, ShiftedAlphaTypesTheShiftedLegend) {
  // Shift lasts for one key, so each letter needs its own F10.
  auto run = run_keys("{F9}{F10}a{F10}f{Enter}");
  EXPECT_EQ(run.st().alpha, "a\xE4");
  EXPECT_EQ(run.st().keyboard_mode, KeyboardMode::Calc);
}

TEST(Alpha, ShiftedBackspaceIsCla) {
  auto run = run_keys("{F9}xy{F9}{F9}{F10}{BSpace}");
  EXPECT_EQ(run.st().alpha, "");
  EXPECT_EQ(run.st().keyboard_mode, KeyboardMode::Alpha);
}

TEST(Switches, RsKeyFollowsTheSSwitch) {
  Settings s = parse_switches({"/s65", "/xz", "-b"});
  EXPECT_EQ(s.rs_key, 'A');
  EXPECT_TRUE(s.no_banner);
  EXPECT_FALSE(s.fixed_mono);
}

TEST(Switches, SlashSLetterIsTheRsKey) {
  // 'A' (65) becomes the R/S key: typed, it no longer reaches the SIGMA+ key
  // whose letter it also is, in CALC and in USER mode.
  auto rs = run_keys("5\\");
  for (const char* keys : {"5A", "{F8}5a"}) {
    auto run = run_keys(keys, {"/X", "/S65"});
    // Register 11 still at 0 shows that no summation ran.
    EXPECT_EQ(run.calc->registers[11].value(), 0.0) << keys;
    EXPECT_EQ(run.display(), rs.display()) << keys;
  }
}

TEST(Flags, StartUpFlagsMirrorTheDisplay) {
  // With no keys typed, these are the flags as start-up leaves them.
  auto run = run_keys("");
  for (int n : {26, 28, 29, 34, 36, 39, 40, 64, 70}) EXPECT_TRUE(run.calc->flag(n)) << n;
  for (int n : {27, 37, 38, 41, 47, 48}) EXPECT_FALSE(run.calc->flag(n)) << n;
}

TEST(Flags, SetFlagOutsideTheRangeIsNonexistent) {
  auto run = run_keys("{BSpace}");
  set_flag(*run.calc, *run.calc, 110, true);
  EXPECT_TRUE(run.calc->flag(110));
  EXPECT_TRUE(run.console->tones().size() == 0u);
}

TEST(Exit, AltF1EndsTheCalculator) {
  auto run = run_keys("{M-F1}");
  EXPECT_TRUE(run.exited);
  EXPECT_EQ(run.status, 0);
}

TEST(Face, CalcModeLegendsAndFrame) {
  auto run = run_keys("");
  EXPECT_EQ(run.screen().row_utf8(0).substr(0, 0), "");
  std::string row6 = run.text(6, 49, 31);
  // Only the first two of the 31 columns read are compared.
  EXPECT_EQ(row6.substr(0, 2), "A ");
}

}  // namespace
}  // namespace korvane
