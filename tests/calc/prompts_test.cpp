// Argument entry: register and label prompts, IND, stack letters, the STO
// operators, digits and Backspace, alpha labels, and XEQ by name.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "machine/program_memory.h"
#include "support/headless.h"

namespace korvane {
namespace {

using testing::run_keys;

std::string xeq(std::string_view name) { return "k{F9}" + std::string(name) + "{Enter}"; }

TEST(RegisterPrompt, ShowsWhatIsKeyed) {
  struct Case {
    const char* keys;
    const char* display;
  };
  const Case cases[] = {
      {"l", "STO __"},         {"l+", "ST+ __"},       {"l{F10}", "STO IND __"}, {"l*{F10}", "ST* IND __"},
      {"l.", "STO STK _"},     {"m0", "RCL 0_"},       {"{F10}r", "SF __"},      {"{F10}z1", "FIX 1_"},
      {"{F10}n", "CATALOG _"}, {"{F10}\\", "VIEW __"}, {"l0{BSpace}", "STO __"},
  };
  for (const auto& c : cases) {
    auto run = run_keys(c.keys);
    EXPECT_EQ(run.display(), c.display) << c.keys;
  }
}

TEST(RegisterPrompt, DigitsAndNonDigits) {
  // A non-digit shows message 11 and keeps the prompt.
  auto run = run_keys("5l0a{BSpace}");
  EXPECT_EQ(run.display(), "STO 0_");
  EXPECT_EQ(run.st().message_text, "NUMBER INPUT ONLY! ");
  auto resumed = run_keys("5l0a{BSpace}7");
  EXPECT_EQ(resumed.calc->registers[7].value(), 5.0);
  // Backspace takes back a digit, then cancels; nothing is stored.
  auto cancel = run_keys("5l0{BSpace}{BSpace}");
  EXPECT_EQ(cancel.x(), 5.0);
  EXPECT_EQ(cancel.display(), "5.0");
  for (int i = 0; i < 10; ++i) EXPECT_EQ(cancel.calc->registers[i].value(), 0.0);
  auto back = run_keys("5l0{BSpace}12");
  EXPECT_EQ(back.calc->registers[12].value(), 5.0);
  // Keys other than x y z t l m n o p are ignored at the stack letter.
  auto letter = run_keys("5l.qT");
  EXPECT_EQ(letter.st().t.value(), 5.0);
  EXPECT_EQ(letter.st().command_text, "STO STK T");
  // Before the first digit, other keys are read again.
  auto ignored = run_keys("5l!05");
  EXPECT_EQ(ignored.calc->registers[5].value(), 5.0);
}

TEST(RegisterPrompt, ShiftedKeysWithoutAPromptEntryDoNothing) {
  auto run = run_keys("{F10}7");
  EXPECT_EQ(run.display(), "0.0");
  EXPECT_FALSE(run.calc->flag(0));
  auto sf = run_keys("{F10}r");
  EXPECT_EQ(sf.display(), "SF __");
  // The prompt drops the pending shift.
  EXPECT_FALSE(sf.calc->flag(flag::SHIFT));
}

// FIX IND 05 takes the digit count from R05 itself; a failed indirect
// argument is reset all the same.
TEST(RegisterPrompt, IndirectDisplayDigits) {
  struct Case {
    std::string keys;
    int digits;
    const char* message;
  };
  const Case cases[] = {
      {"4l05 6l04{F10}z{F10}05", 4, ""},
      {"20l05 3l20{F10}={F10}05", 15, ""},
      {"2.7l05{F10}?{F10}05", 2, ""},
      {"{F9}AB{F10}l05{F9}{F10}z{F10}05{BSpace}", 9, "ALPHA DATA! "},
  };
  for (const auto& c : cases) {
    auto run = run_keys(c.keys);
    EXPECT_EQ(run.st().display_digits, c.digits) << c.keys;
    EXPECT_EQ(run.st().message_text, c.message) << c.keys;
    EXPECT_FALSE(run.st().indirect) << c.keys;
  }
}

TEST(LabelPrompt, AlphaAndNumericLabels) {
  auto lbl = run_keys("{F10}l{F9}A{Enter}");
  EXPECT_EQ(lbl.st().label_text, "A");
  EXPECT_TRUE(lbl.calc->flag(flag::LOCAL_LABEL));
  EXPECT_EQ(lbl.st().command_text, "LBL A");
  auto two = run_keys("{F10}l{F9}AB{Enter}");
  EXPECT_FALSE(two.calc->flag(flag::LOCAL_LABEL));
  auto numeric = run_keys("{F10}l07");
  EXPECT_EQ(numeric.st().label_text, "07");
  EXPECT_TRUE(numeric.calc->flag(flag::LOCAL_LABEL));
  EXPECT_EQ(numeric.st().command_text, "LBL 07");
  // Shifted ALPHA gives the lower-case local labels.
  auto local = run_keys("{F10}l{F9}{F10}a{Enter}");
  EXPECT_EQ(local.st().label_text, "a");
  EXPECT_TRUE(local.calc->flag(flag::LOCAL_LABEL));
  // At most 7 characters: the eighth sounds the error tone.
  auto longer = run_keys("{F10}l{F9}ABCDEFGH{Enter}");
  EXPECT_EQ(longer.st().label_text, "ABCDEFG");
  EXPECT_EQ(longer.console->tones().back(), (std::pair<int, int>{475, 4}));
  // The keyboard returns to its mode; Backspace with nothing left cancels.
  EXPECT_EQ(longer.st().keyboard_mode, KeyboardMode::Calc);
  auto cancelled = run_keys("5k{F9}A{BSpace}{BSpace}");
  EXPECT_EQ(cancelled.st().keyboard_mode, KeyboardMode::Calc);
  EXPECT_EQ(cancelled.display(), "5.0");
  // A function key other than F9 and F10 sounds the tone and cancels.
  auto refused = run_keys("k{F1}");
  EXPECT_EQ(refused.console->tones().back(), (std::pair<int, int>{475, 4}));
  EXPECT_EQ(refused.display(), "0.0");
}

TEST(LabelPrompt, AsnAsksForTheKey) {
  auto run = run_keys("{F10}k{F9}SIN{Enter}");
  EXPECT_EQ(run.display(), "ASN SIN  _");
  EXPECT_EQ(run.st().keyboard_mode, KeyboardMode::User);
  auto shifted = run_keys("{F10}k{F9}SIN{Enter}{F10}c{BSpace}");
  EXPECT_EQ(shifted.st().label_text, "SIN");
  EXPECT_EQ(shifted.st().command_text, "ASN SIN");
  EXPECT_EQ(shifted.st().keyboard_mode, KeyboardMode::Calc);
}

TEST(LabelPrompt, GtoLineNumberAndXeqFlag) {
  auto run = run_keys("{F10}m.123");
  EXPECT_EQ(run.st().argument, 123);
  EXPECT_EQ(run.st().command_text, "GTO .123");
  auto ind = run_keys("{F10}m{F10}05");
  EXPECT_EQ(ind.st().command_text, "GTO IND 05");
}

TEST(XeqByName, FunctionsFacesAndUnknownNames) {
  auto sin = run_keys("30" + xeq("SIN"));
  EXPECT_DOUBLE_EQ(sin.x(), std::sin(30 * 6.283185307179586 / 360));
  EXPECT_EQ(sin.st().command_text, "SIN");
  EXPECT_EQ(sin.st().label_text, "SIN");
  // Face names with a prompt ask with the face's prompt table.
  auto sf = run_keys(xeq("SF") + "03");
  EXPECT_TRUE(sf.calc->flag(3));
  EXPECT_EQ(sf.st().command_text, "SF 03");
  auto sto = run_keys("5" + xeq("STO") + "+{F10}01");
  EXPECT_EQ(sto.st().command_text, "ST+ IND 01");
  // A by-name prompt: X<> __.
  auto swap = run_keys("4l02 9" + xeq("X<>") + "02");
  EXPECT_EQ(swap.x(), 4.0);
  EXPECT_EQ(swap.st().command_text, "X<> 02");
  // A cancelled by-name prompt runs nothing.
  auto cancelled = run_keys("4l02 9" + xeq("X<>") + "{BSpace}");
  EXPECT_EQ(cancelled.x(), 9.0);
  // Found nowhere: message 4.
  auto unknown = run_keys(xeq("NOSUCH") + "{BSpace}");
  EXPECT_EQ(unknown.st().message_text, "NONEXISTENT! ");
  // OFF is the orderly exit.
  EXPECT_TRUE(run_keys(xeq("OFF")).exited);
  // A function with no behaviour of its own answers message 13.
  auto later = run_keys(xeq("RCLFLAG") + "{BSpace}");
  EXPECT_EQ(later.st().message_text, "NOT IMPLEMENTED YET! ");
}

// Every XEQ by name clears the halt, end and return-pending flags, also when
// the name is a function.
TEST(XeqByName, StartsWithTheRunFlagsCleared) {
  auto run = run_keys("6{Enter}0/{BSpace}");
  EXPECT_TRUE(run.calc->flag(flag::HALT));
  EXPECT_TRUE(run.calc->flag(64));  // set at start
  run.st().flags[65] = 1;
  run.keys(xeq("SIN"));
  EXPECT_FALSE(run.calc->flag(flag::HALT));
  EXPECT_FALSE(run.calc->flag(64));
  EXPECT_FALSE(run.calc->flag(65));
  EXPECT_FALSE(run.calc->flag(flag::XEQ_PENDING));
}

// The USER key R/S resumes a run halted in a subroutine, as the CALC key does:
// the return stack survives.
TEST(XeqByName, UserKeyRunStopKeepsTheReturnStack) {
  const char* file = "PGM/RSKEEP.PGM";
  std::ofstream(file) << "LRSKEEP\nXRSSUB\nN5\nS+\nSSTOP\nLRSSUB\nN1\nSSTOP\nN2\nSRTN\nSEND\n";
  for (std::string mode : {"", "{F10}r27"}) {
    auto run = run_keys(xeq("RSKEEP") + mode + "\\");
    EXPECT_EQ(run.x(), 7.0) << mode;
  }
  std::remove(file);
}

// Label lines recorded through XEQ by name hold the label alone, as from the keys.
TEST(XeqByName, RecordsLabelLinesInProgramMode) {
  auto run = run_keys("{F7}{F9}RECLBL{Enter}" + xeq("LBL") + "{F9}AB{Enter}" + xeq("LBL") + "{F9}A{Enter}" +
                      xeq("GTO") + "{F9}AB{Enter}" + xeq("XEQ") + "{F10}05" + xeq("XEQ") + "{F9}AB{Enter}");
  const std::vector<std::pair<char, std::string>> expected = {{'L', "RECLBL"}, {'L', "AB"}, {'M', "A"},  {'G', "AB"},
                                                              {'X', "IND 05"}, {'X', "AB"}, {'S', "END"}};
  std::vector<std::pair<char, std::string>> lines;
  for (const ProgramLine* line = run.calc->program.first(); line != &run.calc->program.sentinel; line = line->next) {
    lines.emplace_back(line->kind, std::string(line->text_view()));
  }
  EXPECT_EQ(lines, expected);
}

// In PRGM mode a function named through XEQ becomes a line instead of running.
TEST(XeqByName, DoesNotRunInProgramMode) {
  auto run = run_keys("");
  run.st().flags[flag::PRGM] = 1;
  run.keys("5l05 30" + xeq("SIN") + "7" + xeq("ST+") + "05");
  EXPECT_EQ(run.x(), 0.0);
  EXPECT_EQ(run.calc->registers[5].value(), 0.0);
  EXPECT_EQ(run.st().command_text, "ST+ 05");
}

TEST(XeqByName, InterfaceFunctionsChangeNothing) {
  for (const char* name : {"RSOPEN", "IBRD", "LISTEN", "*******"}) {
    auto run = run_keys("1{Enter}2l05{F9}AB{F9}" + xeq(name));
    EXPECT_EQ(run.x(), 2.0) << name;
    EXPECT_EQ(run.st().y.value(), 1.0) << name;
    EXPECT_EQ(run.calc->registers[5].value(), 2.0) << name;
    EXPECT_EQ(run.st().alpha, "AB") << name;
    EXPECT_EQ(run.st().message_text, "") << name;
    EXPECT_TRUE(run.console->tones().empty()) << name;
  }
}

}  // namespace
}  // namespace korvane
