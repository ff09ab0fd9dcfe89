// ASTO, ARCL, ASHF, CLA, AON, AOFF, VIEW, AVIEW, CLD, BEEP and TONE.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/headless.h"

namespace korvane {
namespace {

using testing::run_keys;
using Tones = std::vector<std::pair<int, int>>;

// Builds the keys that call a function by name: k opens the prompt, {F9} switches it to letters
// and {Enter} ends the name. An argument, such as 29 after CF, is appended by the caller.
std::string xeq(std::string_view name) { return "k{F9}" + std::string(name) + "{Enter}"; }

TEST(AlphaFunctions, StoreRecallAndShift) {
  auto asto = run_keys("{F9}ABCDEFGH{F10}l01{F9}");
  EXPECT_TRUE(asto.calc->registers[1].is_alpha());
  EXPECT_EQ(asto.calc->registers[1].text(), "ABCDEF");
  EXPECT_EQ(asto.st().command_text, "ASTO 01");
  asto.keys(xeq("ASTO") + ".z");
  EXPECT_EQ(asto.st().z.text(), "ABCDEF");
  EXPECT_EQ(asto.st().last_touched, 'z');

  auto ashf = run_keys("{F9}ABCDEFGH{F9}" + xeq("ASHF"));
  // ASHF drops the first six characters, as many as ASTO stored above, so ABCDEFGH leaves GH. A
  // second call on those two leaves an empty text.
  EXPECT_EQ(ashf.st().alpha, "GH");
  ashf.keys(xeq("ASHF"));
  EXPECT_EQ(ashf.st().alpha, "");

  // ARCL of 1234.5 in FIX 2 with grouping appends 1,234.50.
  auto arcl = run_keys("{F10}z02 1234.5l01{F9}X={F10}m01{F9}");
  EXPECT_EQ(arcl.st().alpha, "X=1,234.50");
  arcl.keys(xeq("CF") + "29" + xeq("CLA") + xeq("ARCL") + "01");
  EXPECT_EQ(arcl.st().alpha, "1234.50");
  // Text of an alpha register is appended as it is.
  arcl.keys("{F9}AB{F10}l02{F10}m02{F9}");
  // ABAB and not 1234.50ABAB: typing after {F9} began a new text, which ASTO 02 stored and ARCL
  // then appended to itself.
  EXPECT_EQ(arcl.st().alpha, "ABAB");
}

TEST(AlphaFunctions, ArclPastTwentyFourCutsFromTheLeft) {
  auto run = run_keys("{F10}z02 1234.5l01{F9}ABCDEFGHIJKLMNOPQRST{F10}m01{F9}");
  // The 20 letters and the 8 characters of 1,234.50 make 28, so the first four, ABCD, are dropped
  // to keep 24.
  EXPECT_EQ(run.st().alpha, "EFGHIJKLMNOPQRST1,234.50");
  EXPECT_EQ(run.console->tones().back(), (std::pair<int, int>{475, 4}));
}

TEST(AlphaFunctions, Modes) {
  auto run = run_keys(xeq("AON"));
  EXPECT_EQ(run.st().keyboard_mode, KeyboardMode::Alpha);
  EXPECT_TRUE(run.calc->flag(flag::ALPHA_MODE));
  // {F9} leaves alpha mode first, or k would be typed as a letter instead of opening the prompt.
  run.keys("{F9}" + xeq("AOFF"));
  EXPECT_EQ(run.st().keyboard_mode, KeyboardMode::Calc);
  auto cla = run_keys("{F9}ABC{F9}" + xeq("CLA"));
  EXPECT_EQ(cla.st().alpha, "");
}

TEST(Views, ViewAviewAndCld) {
  auto run = run_keys("{F10}z02 2.5l03 7{F10}\\03");
  EXPECT_EQ(run.display(), "2.50");
  EXPECT_EQ(run.st().register_index, 3);
  run.keys("{F1}");  // the view stays until the next key
  // Under the same FIX 02 the view kept both decimals of 2.50, while X is shown with its trailing
  // zeros cut to one.
  EXPECT_EQ(run.display(), "7.0");
  auto alpha = run_keys("{F9}HELLO{F9}" + xeq("AVIEW"));
  EXPECT_EQ(alpha.display(), "HELLO");
  alpha.keys(xeq("CLD"));
  EXPECT_EQ(alpha.display(), "0.0");
  // VIEW of an alpha register shows its text.
  auto text = run_keys("{F9}AB{F10}l04{F9}{F10}\\04");
  EXPECT_EQ(text.display(), "AB");
}

TEST(Views, ViewWithPrintingEnabledAndNoPrinterHalts) {
  auto run = run_keys(xeq("SF") + "21 5" + xeq("VIEW") + ".x");
  EXPECT_TRUE(run.calc->flag(flag::HALT));
  EXPECT_TRUE(run.calc->flag(flag::MESSAGE_SHOWN));
  EXPECT_EQ(run.text(3, 51, 22), "Press R/S to continue!");
}

TEST(Sounds, BeepAndTone) {
  auto beep = run_keys("{F10}4");
  EXPECT_EQ(beep.console->tones(), (Tones{{525, 6}, {394, 6}, {788, 6}, {629, 6}}));
  auto tone = run_keys(xeq("TONE") + "9");
  EXPECT_EQ(tone.console->tones(), (Tones{{1051, 6}}));
  EXPECT_EQ(tone.st().command_text, "TONE 9");
  // TONE IND 05 plays entry R[R05].
  auto indirect = run_keys("3l07 7l05" + xeq("TONE") + "{F10}05");
  // The keys put 3 in R07 and 7 in R05, so R[R05] is 3. Keeping the two values different tells
  // this apart from a single step, which would ask for entry 7.
  EXPECT_EQ(indirect.console->tones(), (Tones{{263, 6}}));
  auto letter = run_keys(xeq("TONE") + ".x");
  EXPECT_EQ(letter.console->tones(), (Tones{{175, 6}}));
  // Without flag 26 nothing sounds.
  auto quiet = run_keys(xeq("CF") + "26{F10}4" + xeq("TONE") + "5");
  EXPECT_TRUE(quiet.console->tones().empty());
}

}  // namespace
}  // namespace korvane
