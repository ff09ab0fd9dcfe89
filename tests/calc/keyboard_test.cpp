// The keyboard loop's edges: interrupts, message boxes, clicks, the banner,
// the lock indicators and the switches that change the screen.
#include <gtest/gtest.h>

#include "machine/messages.h"
#include "machine/program_memory.h"
#include "support/headless.h"

namespace korvane {
namespace {

using testing::run_keys;

TEST(Interrupt, AbandonsTheEntryAndKeepsTheStack) {
  auto run = run_keys("7{F1}12{C-c}");
  EXPECT_FALSE(run.st().entry_active);
  EXPECT_EQ(run.x(), 7.0);
  EXPECT_EQ(run.display(), "7.0");
  run.keys("3{F1}");
  EXPECT_EQ(run.x(), 3.0);
}

TEST(Interrupt, AFaultInAShiftedFunctionDropsTheShift) {
  auto run = run_keys("1p200{F10}c{BSpace}");  // X^2 of 1E200 overflows
  EXPECT_EQ(run.st().message_text, "FLOATING POINT ERROR!");
  EXPECT_EQ(run.x(), 0.0);
  EXPECT_FALSE(run.calc->flag(flag::SHIFT));
  EXPECT_EQ(run.st().keyboard_mode, KeyboardMode::Calc);
}

TEST(MessageBox, OnlyYNAndBackspaceDismissIt) {
  auto run = run_keys("");
  run.console->add_keys(parse_key_script("{Enter}5y").items);
  show_message(*run.calc, *run.calc, MSG_DATA_ERROR);
  EXPECT_EQ(run.st().message_text, "DATA ERROR! ");
  // The two error tones, then the refusal tone for Enter and for the digit.
  const std::vector<std::pair<int, int>> expected = {{725, 4}, {475, 4}, {725, 4}, {725, 4}};
  EXPECT_EQ(run.console->tones(), expected);
  EXPECT_FALSE(run.calc->flag(flag::MESSAGE_SHOWN));
  EXPECT_TRUE(run.calc->flag(flag::HALT));  // the halt request stays for the runner
}

TEST(MessageBox, TheBoxIsDrawnAndTheScreenRestored) {
  auto run = run_keys("");
  std::string before = run.text(5, 25, 36);
  run.console->add_keys(parse_key_script("{BSpace}").items);
  show_message(*run.calc, *run.calc, MSG_NONEXISTENT);
  EXPECT_EQ(run.text(5, 25, 36), before);
}

TEST(MessageBox, IgnoreFlagsSuppressMessages) {
  auto run = run_keys("");
  run.calc->st.flags[flag::RANGE_IGNORE] = 1;
  show_message(*run.calc, *run.calc, MSG_OUT_OF_RANGE);
  EXPECT_TRUE(run.console->tones().empty());
  run.calc->st.flags[flag::ERROR_IGNORE] = 1;
  show_message(*run.calc, *run.calc, MSG_DATA_ERROR);
  EXPECT_TRUE(run.console->tones().empty());
  EXPECT_FALSE(run.calc->flag(flag::ERROR_IGNORE));
}

TEST(MessageBox, DuringARunTheLineNumberIsAppended) {
  auto run = run_keys("");
  for (int i = 0; i < 10; ++i) append_program_line(run.calc->program, run.calc->st, "CLX", 'S');
  go_to_line(run.calc->program, run.calc->st, 7);
  run.calc->st.flags[flag::RUNNING] = 1;
  run.console->add_keys(parse_key_script("n").items);
  show_message(*run.calc, *run.calc, MSG_ALPHA_DATA);
  EXPECT_EQ(run.st().message_text, "ALPHA DATA! , Line# 7");
  EXPECT_EQ(run.st().current_line, 6);
}

TEST(Mouse, ClicksPressFaceKeys) {
  auto run = run_keys("{click 18 60}{click 18 67}{click 20 67}{click 14 73}{click 24 60}");
  // 1, 2, the point, 9, then F9 (ALPHA) completes the entry.
  EXPECT_EQ(run.x(), 12.9);
  EXPECT_EQ(run.st().keyboard_mode, KeyboardMode::Alpha);
  run.keys("{click 4 58}");  // the mode annunciator in ALPHA gives F8
  EXPECT_EQ(run.st().keyboard_mode, KeyboardMode::User);
}

TEST(Mouse, AlphaClicksTypeTheAlphaLegend) {
  // The 7 key is R, the 0 key a blank, the ENTER key N and the point key a
  // comma; the Backspace key still deletes.
  auto run = run_keys("{F9}{click 14 60}{click 20 60}{click 12 55}{click 20 67}{click 6 52}{click 12 76}{F9}");
  EXPECT_EQ(run.st().alpha, "R N,");
  EXPECT_EQ(run.st().keyboard_mode, KeyboardMode::Calc);
  // Shifted, the ENTER key's cell types its shifted legend, the up arrow.
  auto shifted = run_keys("{F9}{F10}{click 12 55}{F9}");
  EXPECT_EQ(shifted.st().alpha, "\x18");
  // Outside ALPHA the same cell is ENTER.
  auto calc = run_keys("7{click 12 55}");
  EXPECT_EQ(calc.calc->st.y.value(), 7.0);
}

TEST(Mouse, ClicksOutsideTheMapGiveNoKey) {
  auto run = run_keys("{click 0 0}{click 23 40}{click 5 50}");
  EXPECT_TRUE(run.console->tones().empty());
  EXPECT_EQ(run.st().keyboard_mode, KeyboardMode::Calc);
}

TEST(Banner, WaitsForTheBackslashKeyOnly) {
  auto waiting = run_keys("abc", {});
  EXPECT_EQ(waiting.text(12, 14, 51), "KORVANE Professional Scientific Calculator Software");
  EXPECT_EQ(waiting.text(17, 25, 29), "Press the <\\> key to continue");
  auto run = run_keys("abc\\", {});
  EXPECT_EQ(run.text(0, 49, 1), "\xC9");  // the face is drawn
  EXPECT_EQ(run.st().register_index, 0);
  EXPECT_TRUE(run.console->tones().empty());  // the dropped keys did nothing
}

TEST(Indicators, LockKeysShowInTheFrame) {
  auto run = run_keys("{CapsLock}1");
  EXPECT_EQ(run.text(23, 66, 4), "Caps");
  EXPECT_EQ(run.text(23, 73, 4), "Num ");  // switched on at start
  EXPECT_TRUE(run.calc->flag(flag::NUM_LOCK));
  EXPECT_TRUE(run.calc->flag(flag::CAPS_LOCK));
}

TEST(Indicators, SlashNLeavesNumLockAlone) {
  auto run = run_keys("1", {"/X", "/N"});
  EXPECT_FALSE(run.calc->flag(flag::NUM_LOCK));
  EXPECT_EQ(run.text(23, 72, 6), "\xCD\xCD\xCD\xCD\xCD\xCD");
}

TEST(Switches, ReverseStackPutsTAtTheTop) {
  auto run = run_keys("5{F1}", {"/X", "/R"});
  EXPECT_EQ(run.text(1, 1, 6), "  T   ");
  EXPECT_EQ(run.text(4, 10, 3), "5.0");
}

TEST(Switches, FixedMonochromeColours) {
  auto run = run_keys("", {"/X", "/B"});
  EXPECT_EQ(run.calc->colours.highattr, 0x70);
  EXPECT_EQ(run.screen().at(6, 49).attr, 0x70);  // a key letter: Calculator Characters
  EXPECT_EQ(run.screen().at(6, 52).attr, 0x0F);  // a caption: Calculator Keys
}

TEST(Display, FormatsFollowTheFlags) {
  auto run = run_keys("1234.5678{F1}");
  EXPECT_EQ(run.display(), "1,234.5678");
  run.calc->st.flags[flag::RADIX_DOT] = 0;  // comma as the radix mark
  run.keys("{F1}");
  EXPECT_EQ(run.display(), "1.234,5678");
}

}  // namespace
}  // namespace korvane
