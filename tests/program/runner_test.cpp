// The runner: programs from files run by name, loops, subroutines across
// files, halts, errors with their line numbers, the stop key, AUTORUN.
#include "program/runner.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/calculator.h"
#include "machine/faults.h"
#include "machine/program_memory.h"
#include "machine/stack.h"
#include "program/program_fixture.h"
#include "program/program_functions.h"
#include "program/run_named.h"
#include "storage/label_catalog.h"

namespace korvane::testing {
namespace {

// Runs small programs and checks the stack, registers, flags and current line they leave behind.
// Most tests write a program with program() and start it through xeq(), which puts the name in
// label_text and calls run_named() without going through the keyboard. That call returns when the
// program ends, halts or faults, so keys it will need, such as one to dismiss a message box, must
// be queued before it. Tests of stepping, GTO and program mode first load the program with COPY,
// which takes its name from label_text too. The tests that follow the parsers and the label
// catalog call those functions directly.
class RunnerTest : public ProgramFixture {
 protected:
  void xeq(const std::string& name) {
    c().st.label_text = name;
    run_named(c(), c());
  }
  double reg(int n) { return c().registers[n].value(); }
  bool flag(int n) { return c().flag(n); }
};

TEST_F(RunnerTest, IsgLoopCountsToItsFinalValue) {
  // The first character of each stored line gives its kind: L a global label, M a local one, N a
  // number, S a plain function, T a function with an argument, G a jump, X a call, A text. The
  // counter 1.005 starts at 1 with final value 5. ISG raises it to 2, 3, 4 and 5 and lets G01 run
  // each time; at 6 it skips G01, so the body has run five times.
  program("LOOP", "LLOOP\nN0\nTSTO 01\nN1.005\nTSTO 00\nM01\nTRCL 01\nN1\nS+\nTSTO 01\nTISG 00\nG01\nSEND\n");
  xeq("LOOP");
  EXPECT_EQ(reg(1), 5);
  EXPECT_EQ(c().program.name, "LOOP");
  EXPECT_TRUE(flag(run_flag::ENDED));
  EXPECT_FALSE(flag(flag::RUNNING));
  EXPECT_EQ(c().st.current_line, 13);  // END stays current
}

TEST_F(RunnerTest, DseLoopAndAFalseTestSkipsTheNextLine) {
  // DSE takes the counter 3 down to 2, 1 and 0 and skips G01 at 0, which gives three passes adding
  // 2 each, so register 2 holds 6. X=Y? then compares 0 with 7.
  program("DOWN",
          "LDOWN\nN3\nTSTO 00\nN0\nTSTO 02\nM01\nTRCL 02\nN2\nS+\nTSTO 02\nTDSE 00\nG01\n"
          "N7\nN0\nSX=Y?\nN99\nSEND\n");
  xeq("DOWN");
  EXPECT_EQ(reg(2), 6);
  EXPECT_EQ(c().st.x.value(), 0);  // N99 was skipped
}

TEST_F(RunnerTest, SubroutineInAnotherFileReturnsToItsCaller) {
  program("MAIN", "LMAIN\nN2\nXSUB\nN3\nS+\nSEND\n");
  program("SUB", "LSUB\nN10\nS*\nSRTN\nSEND\n");
  xeq("MAIN");
  // 2 goes into SUB and comes back as 20, and the caller adds 3. A return to the wrong line or
  // file would miss that addition.
  EXPECT_EQ(c().st.x.value(), 23);
  EXPECT_EQ(c().program.name, "MAIN");
  EXPECT_EQ(c().st.current_line, 6);
  // The return stack is empty again, so the call and its RTN balanced.
  EXPECT_EQ(c().run_state.top, 0);
}

TEST_F(RunnerTest, LocalSubroutineAndTheSearchFromTheTop) {
  program("LOC", "LLOC\nN1\nXA\nXA\nSEND\nMA\nN10\nS*\nSRTN\nSEND\n");
  xeq("LOC");
  EXPECT_EQ(c().st.x.value(), 100);
  EXPECT_EQ(c().st.current_line, 5);
}

TEST_F(RunnerTest, PromptHaltsAndRunStopResumes) {
  program("ASK", "LASK\nAX?\nSPROMPT\nN5\nSEND\n");
  xeq("ASK");
  EXPECT_TRUE(flag(flag::HALT));
  EXPECT_EQ(c().st.alpha, "X?");
  EXPECT_EQ(c().st.current_line, 4);
  R_S(c(), c());
  EXPECT_EQ(c().st.x.value(), 5);
  EXPECT_TRUE(flag(run_flag::ENDED));
  // R/S after END starts again at line 1 and meets the PROMPT again.
  c().st.alpha.clear();
  R_S(c(), c());
  EXPECT_EQ(c().st.current_line, 4);
  EXPECT_EQ(c().st.alpha, "X?");
}

TEST_F(RunnerTest, RtnAtTopLevelHaltsOnTheNextLine) {
  program("R", "LR\nN1\nSRTN\nN2\nSEND\n");
  xeq("R");
  EXPECT_TRUE(flag(flag::HALT));
  EXPECT_EQ(c().st.current_line, 4);
  R_S(c(), c());
  EXPECT_EQ(c().st.x.value(), 2);
}

TEST_F(RunnerTest, ErrorsCarryTheLineNumber) {
  struct Case {
    const char* file;
    const char* message;
    int current;
    // How many message boxes the case brings up. Each needs its own key, or the run would still be
    // waiting when the keys give out.
    int boxes = 1;
  } cases[] = {
      {"LBAD\nN1\nSNOSUCH\nSEND\n", "NONEXISTENT! , Line# 3", 3},
      {"LBAD\nN1\nG77\nSEND\n", "NONEXISTENT! , Line# 3", 2},
      {"LBAD\nN1\nTSTO IND 07\nSEND\n", "", 3},
      {"LBAD\nCLENGTH\nSEND\n", "CONVERSION TABLE ERROR! , Line# 2", 2, 2},  // the table is missing first
  };
  for (const Case& k : cases) {
    // 9999 is the register number that STO IND 07 will try to use, which makes that case fail.
    c().registers[7] = ValueCell::number(9999);
    c().st.message_text.clear();
    // Every case reuses the name BAD, so the program left in memory by the case before is dropped
    // first and the new file has to be read.
    reset_program_memory(c().program, c().st);
    program("BAD", k.file);
    for (int box = 0; box < k.boxes; ++box) keys("{BSpace}");
    xeq("BAD");
    if (*k.message) {
      EXPECT_EQ(c().st.message_text, k.message) << k.file;
    }
    EXPECT_EQ(c().st.current_line, k.current) << k.file;
    EXPECT_TRUE(flag(flag::HALT) || flag(run_flag::ENDED)) << k.file;
    EXPECT_FALSE(flag(flag::RUNNING));
  }
}

// An overflow a few passes into a loop stops the run on the line that
// overflowed, with the stack as it was before that line.
TEST_F(RunnerTest, AFloatingPointFaultStopsTheLoopOnItsLine) {
  program("GROW", "LGROW\nN2\nM01\nN1E100\nS*\nG01\nSEND\n");
  // The products are 2e100, 2e200 and 2e300; the fourth multiplication would give 2e400, beyond a
  // double. The fault passes out of run_named(), so RUNNING must be cleared on the way out. Y and
  // X still hold both operands.
  EXPECT_THROW(xeq("GROW"), FloatingPointFault);
  EXPECT_EQ(c().st.current_line, 5);
  EXPECT_EQ(c().st.y.value(), 2e300);
  EXPECT_EQ(c().st.x.value(), 1e100);
  EXPECT_FALSE(flag(flag::RUNNING));
}

TEST_F(RunnerTest, StopKeyHaltsAnEndlessLoopAndOtherKeysAreLost) {
  program("INF", "LINF\nM01\nG01\nSEND\n");
  // The x arrives while the loop is running, and the backslash, the R/S key, stops it one wait
  // later.
  keys("{wait 3}x{wait 1}\\");
  xeq("INF");
  EXPECT_TRUE(flag(flag::HALT));
  EXPECT_FALSE(flag(flag::RUNNING));
  int line = c().st.current_line;
  // The stop can fall before either line of the two-line loop, so both are accepted.
  EXPECT_TRUE(line == 2 || line == 3) << line;
  EXPECT_EQ(c().st.x.value(), 0);  // the x key was lost, not keyed
}

TEST_F(RunnerTest, RecursionPastTheReturnStackClearsProgramMemory) {
  program("REC", "LREC\nXREC\nSEND\n");
  keys("{BSpace}");
  xeq("REC");
  EXPECT_EQ(c().run_state.top, RETURN_STACK_DEPTH);
  EXPECT_EQ(c().program.count, 0);
  EXPECT_EQ(c().st.message_text, "CONVERSION TABLE ERROR! , Line# 2");
}

TEST_F(RunnerTest, SingleStepExecutesOneLineAndRestartsAfterTheEnd) {
  program("S", "LS\nN4\nSEND\n");
  c().st.label_text = "S";
  COPY(c(), c());
  SST(c(), c());
  EXPECT_EQ(c().st.current_line, 2);
  SST(c(), c());
  EXPECT_EQ(c().st.x.value(), 4);
  EXPECT_EQ(c().st.current_line, 3);
  SST(c(), c());  // on END: back to line 1, which runs
  EXPECT_EQ(c().st.current_line, 2);
  EXPECT_EQ(c().program.shown_label, "S");
}

TEST_F(RunnerTest, LabelSearchNeverComparesTheLastLine) {
  append_program_line(c().program, c().st, "MAIN", 'L');
  append_program_line(c().program, c().st, "END", 'S');
  // The lines are appended by hand so that label 01 is the very last one, with no END after it. A
  // stored program that ends in END loses nothing by this rule.
  append_program_line(c().program, c().st, "01", 'M');
  go_to_line(c().program, c().st, 1);
  EXPECT_FALSE(find_local_label(c().program, c().st, "01"));
  // A failed search leaves the current line where it was.
  EXPECT_EQ(c().st.current_line, 1);
  EXPECT_TRUE(find_local_label(c().program, c().st, "MAIN"));
}

TEST_F(RunnerTest, IndirectLabels) {
  c().registers[5] = ValueCell::number(3);
  c().registers[6] = ValueCell::number(0);
  c().registers[7] = ValueCell::alpha("LOOP");
  c().registers[8] = ValueCell::number(123);
  // The fraction is dropped, not rounded: 42.7 gives label 42. Numbers below ten are padded to two
  // digits, so 3 gives 03, while an alpha value is used as the label name unchanged.
  c().registers[9] = ValueCell::number(42.7);
  c().st.y = ValueCell::number(11);
  struct Case {
    const char* text;
    bool ok;
    const char* label;
  } cases[] = {
      {"01", true, "01"},     {"IND 05", true, "03"},    {"IND 06", true, "00"}, {"IND 07", true, "LOOP"},
      {"IND 09", true, "42"}, {"IND STK Y", true, "11"}, {"IND 08", false, ""},  {"IND STK Q", false, ""},
      {"IND 999", false, ""}, {"IND XY", false, ""},
  };
  for (const Case& k : cases) {
    // A rejected argument puts up a message, and this key dismisses it. Good cases queue nothing,
    // since a leftover key would reach a later case.
    if (!k.ok) keys("{BSpace}");
    std::string label;
    EXPECT_EQ(parse_label_argument(c(), c(), k.text, label), k.ok) << k.text;
    if (k.ok) {
      EXPECT_EQ(label, k.label) << k.text;
    }
  }
}

TEST_F(RunnerTest, AlphaLinesReplaceOrAppendWithinTwentyFourCharacters) {
  struct Case {
    const char* lines;
    const char* alpha;
    bool tone;
  } cases[] = {
      // An append past 24 characters keeps the last 24, with the error tone.
      {"AABCDEFGHIJKLMNOPQRST\n@UVWXYZ1234\n", "GHIJKLMNOPQRSTUVWXYZ1234", true},
      {"AABCDEFGHIJKLMNOPQRST\n@UVWX\n", "ABCDEFGHIJKLMNOPQRSTUVWX", false},
      {"AABC\n@DEF\n", "ABCDEF", false},
  };
  int n = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.lines);
    std::string name = "ALPHA" + std::to_string(++n);
    program(name, "L" + name + "\n" + k.lines + "SEND\n");
    // The console keeps the tones of all the cases, so only those added after this point are
    // counted for the present one.
    size_t tones_before = run_.console->tones().size();
    xeq(name);
    EXPECT_EQ(c().st.alpha, k.alpha);
    const auto& tones = run_.console->tones();
    bool error_tone =
        std::count(tones.begin() + static_cast<std::ptrdiff_t>(tones_before), tones.end(), std::pair{475, 4}) > 0;
    EXPECT_EQ(error_tone, k.tone);
  }
}

TEST_F(RunnerTest, ArgumentWordsFillTheArgumentFields) {
  EXPECT_EQ(parse_argument_words(c().st, "STO IND 05"), "STO");
  EXPECT_TRUE(c().st.indirect);
  EXPECT_EQ(c().st.argument, 5);
  EXPECT_EQ(parse_argument_words(c().st, "RCL IND STK Y"), "RCL");
  EXPECT_TRUE(c().st.stack_argument);
  EXPECT_EQ(c().st.stack_letter, 'y');
  // A tab separates words as well as a space does. This call must also clear the indirect and
  // stack marks set by the calls before it.
  EXPECT_EQ(parse_argument_words(c().st, "FIX\t4"), "FIX");
  EXPECT_FALSE(c().st.indirect);
  EXPECT_FALSE(c().st.stack_argument);
  EXPECT_EQ(c().st.argument, 4);
}

TEST_F(RunnerTest, AutorunLoadsAndRunsFromTheStartDirectory) {
  write_file("autorun.pgm", "LAUTO\nN42\nSEND\n");
  // The file is found although its name is in lower case.
  run_start_file(c(), c(), "AUTORUN");
  EXPECT_EQ(c().st.x.value(), 42);
  EXPECT_EQ(c().program.name, "AUTORUN");
  run_start_file(c(), c(), "AUTOEND");  // no such file: nothing happens
  EXPECT_EQ(c().program.name, "AUTORUN");
}

TEST_F(RunnerTest, KeyboardGtoToLabelsAndLineNumbers) {
  program("G", "LG\nN1\nMB\nN2\nSEND\n");
  c().st.label_text = "G";
  COPY(c(), c());
  c().st.label_text = "B";
  GTO(c(), c());
  EXPECT_EQ(c().st.current_line, 3);
  // With no label text GTO takes the argument as a line number, so the text must be cleared or the
  // label would be used again.
  c().st.label_text.clear();
  c().st.argument = 4;
  GTO(c(), c());
  EXPECT_EQ(c().st.current_line, 4);
  keys("{BSpace}");
  c().st.argument = 9;
  GTO(c(), c());
  EXPECT_EQ(c().st.message_text, "NONEXISTENT! ");
}

TEST_F(RunnerTest, UserKeyLocalLabelsRunOnlyWhenTheProgramHasThem) {
  program("U", "LU\nN1\nSEND\nMA\nN7\nSRTN\nSEND\n");
  c().st.label_text = "U";
  COPY(c(), c());
  // Label A is found beyond the first END and its RTN stops the run. For a label the program
  // lacks, the answer is false.
  EXPECT_TRUE(run_local_label(c(), c(), 'A'));
  EXPECT_EQ(c().st.x.value(), 7);
  EXPECT_FALSE(run_local_label(c(), c(), 'B'));
}

TEST_F(RunnerTest, XeqInProgramModeRecordsTheLine) {
  program("P", "LP\nSEND\n");
  c().st.label_text = "P";
  COPY(c(), c());
  go_to_line(c().program, c().st, 2);
  c().st.flags[flag::PRGM] = 1;
  c().st.label_text = "SUB";
  EXPECT_TRUE(run_named_label(c(), c()));
  EXPECT_EQ(c().program.count, 3);
  EXPECT_EQ(line_display_text(*c().program.first()->next), "XEQ SUB");
  EXPECT_FALSE(c().flag(flag::XEQ_PENDING));
}

TEST_F(RunnerTest, SingleStepFromProgramModeReturnsToIt) {
  program("P", "LP\nN3\nSEND\n");
  c().st.label_text = "P";
  COPY(c(), c());
  go_to_line(c().program, c().st, 2);
  c().st.flags[flag::PRGM] = 1;
  SST(c(), c());
  EXPECT_EQ(c().st.x.value(), 3);
  // The step runs the line instead of recording it, so PRGM has to be set again afterwards and the
  // mark that remembers it cleared.
  EXPECT_TRUE(c().flag(flag::PRGM));
  EXPECT_FALSE(c().flag(flag::STEP_FROM_PRGM));
}

TEST_F(RunnerTest, XeqKeyedByNameRunsTheProgram) {
  program("MAIN", "LMAIN\nN2\nN3\nS*\nSEND\n");
  // k is XEQ, and F9 switches to alpha so that the letters spell a name. The two digits keyed
  // further down complete a local label without Enter.
  run_.keys("k{F9}MAIN{Enter}");
  EXPECT_EQ(c().st.x.value(), 6);
  EXPECT_EQ(c().program.name, "MAIN");
  // A local label keyed at the prompt is looked for in the loaded program only.
  run_.keys("k01{BSpace}");
  EXPECT_EQ(c().st.message_text, "NONEXISTENT! ");
}

TEST_F(RunnerTest, CatalogListsGlobalLabelsOfEveryFile) {
  write_file("B.PGM", "LB\nN1\nLSHARED ;x\nSEND\n");
  write_file("a.pgm", "LA\n\nLSHARED\nSEND\n");
  write_file("NOTES.TXT", "LNOPE\n");
  build_label_catalog(c(), c());
  // Two labels from each .PGM file; the .TXT file adds none.
  ASSERT_EQ(c().label_catalog->entries.size(), 4u);
  const LabelEntry* shared = find_catalog_label(c().label_catalog, "SHARED");
  ASSERT_NE(shared, nullptr);
  // Both files define SHARED, and the lookup answers with the first entry, so file order decides
  // which one is found.
  EXPECT_EQ(shared->file, "a.pgm");  // names in order without regard to case
  EXPECT_EQ(shared->line, 2);        // the empty line is not counted
  EXPECT_EQ(find_catalog_label(c().label_catalog, "A")->line, 1);
  EXPECT_EQ(find_catalog_label(c().label_catalog, "NOPE"), nullptr);
  EXPECT_EQ(find_catalog_label(c().label_catalog, "shared"), nullptr);
  EXPECT_EQ(c().label_catalog->entries[3].file, "B.PGM");
  EXPECT_EQ(c().label_catalog->entries[3].line, 3);
}

}  // namespace
}  // namespace korvane::testing
