// Programs run from key scripts: the stop key by its scan code, the keys typed
// after a short run, R/S with no program, END on line 1, returns in files
// with long names, programs that run themselves, GTO IND, the label search.
#include <gtest/gtest.h>

#include "app/calculator.h"
#include "machine/program_memory.h"
#include "program/program_fixture.h"
#include "program/run_named.h"
#include "program/runner.h"
#include "screen/face.h"
#include "storage/label_catalog.h"

namespace korvane::testing {
namespace {

class RunScriptTest : public ProgramFixture {
 protected:
  // The next key the console still holds, skipping the ticks of a wait.
  std::optional<uint8_t> next_key() {
    for (int i = 0; i < 100; ++i) {
      if (std::optional<InputEvent> e = run_.console->poll_event()) return e->key.ch;
    }
    return std::nullopt;
  }
};

TEST_F(RunScriptTest, TheBackslashKeyStopsARunWhateverKeyIsRunStop) {
  c().settings.rs_key = 'A';  // as /S65 sets it
  program("INF", "LINF\nM01\nG01\nSEND\n");
  // The backslash key stops the run; the R/S character typed after it is
  // still there for the keyboard.
  keys("{wait 2}\\{wait 2}A");
  c().st.label_text = "INF";
  run_named(c(), c());
  EXPECT_TRUE(c().flag(flag::HALT));
  EXPECT_FALSE(c().flag(flag::RUNNING));
  EXPECT_EQ(next_key(), 'A');
}

TEST_F(RunScriptTest, APassedTimeLimitEndsARunWithinAFewLines) {
  // However slow its lines (a loop of file functions takes milliseconds a
  // line), a run looks at the clock every few lines: X counts the loops.
  program("COUNT", "LCOUNT\nM01\nN1\nS+\nG01\nSEND\n");
  run_.console->set_deadline(std::chrono::steady_clock::now());
  c().st.label_text = "COUNT";
  EXPECT_THROW(run_named(c(), c()), ScriptTimedOut);
  EXPECT_LT(run_.x(), CLOCK_LINES);
}

TEST_F(RunScriptTest, KeysTypedAfterAShortRunAreNotTakenByIt) {
  // About 1,100 lines, so the keyboard is polled during the run: the keys
  // written without a wait are typed when the calculator waits for them.
  program("LOOP", "LLOOP\nN1.366\nTSTO 00\nM01\nTISG 00\nG01\nSEND\n");
  run_.keys("k{F9}LOOP{Enter}5{Enter}3*");
  EXPECT_NEAR(c().registers[0].value(), 367.366, 1e-9);
  EXPECT_EQ(run_.x(), 15);
}

TEST_F(RunScriptTest, RunStopWithNoProgramAsksForALabelAndRunsItsProgram) {
  program("MAIN", "LMAIN\nN6\nN7\nS*\nSEND\n");
  ASSERT_TRUE(c().program.name.empty());
  run_.keys("\\{F9}MAIN{Enter}");
  EXPECT_EQ(c().program.name, "MAIN");
  EXPECT_EQ(run_.x(), 42);
  EXPECT_TRUE(c().flag(run_flag::ENDED));
  EXPECT_TRUE(c().st.message_text.empty());
  // A cancelled prompt and an unknown label run nothing and say nothing.
  reset_program_memory(c().program, c().st);
  run_.keys("\\{BSpace}\\{F9}NOSUCH{Enter}");
  EXPECT_TRUE(c().program.name.empty());
  EXPECT_TRUE(c().st.message_text.empty());
  EXPECT_EQ(c().program.count, 0);
}

TEST_F(RunScriptTest, AnInterruptedRunRedrawsAsAStoppedOne) {
  program("LOOP", "LLOOP\nN7\nM01\nG01\nSEND\n");
  for (const char* stop : {"{wait 3}\\", "{C-c}"}) {
    SCOPED_TRACE(stop);
    run_.keys(std::string("{BSpace}k{F9}LOOP{Enter}") + stop);
    EXPECT_FALSE(c().flag(flag::RUNNING));
    EXPECT_EQ(run_.text(PROMPT_ROW, DISPLAY_COL, DISPLAY_CELLS), std::string(DISPLAY_CELLS, ' '));
    EXPECT_NE(run_.text(1, 0, 36).find("7.0"), std::string::npos) << run_.text(1, 0, 36);
  }
}

TEST_F(RunScriptTest, XeqIndirectRunsTheLabelTheCellNames) {
  program("MAIN", "LMAIN\nN1\nSEND\nM30\nN7\nSEND\n");
  // An XEQ by name before leaves its name behind; the register's label wins.
  run_.keys("k{F9}MAIN{Enter}k{F9}SIN{Enter}30l01k{F10}01");
  EXPECT_EQ(c().program.name, "MAIN");
  EXPECT_EQ(run_.x(), 7);
  run_.keys("30k.x");  // XEQ with the label in X
  EXPECT_EQ(run_.x(), 7);
  EXPECT_EQ(c().st.y.value(), 30);
}

TEST_F(RunScriptTest, XeqIndirectOnAFreshStartAsksForNothingMore) {
  // No program is loaded: the label is looked for there only, and nothing
  // asks for a second argument; the next keys are keys again.
  run_.keys("30l01k{F10}01{BSpace}");
  EXPECT_EQ(c().st.message_text, "NONEXISTENT! ");
  run_.keys("2{Enter}3+");
  EXPECT_EQ(run_.x(), 5);
}

TEST_F(RunScriptTest, AnEndOnLineOneStaysCurrent) {
  write_file("AUTORUN.PGM", "");  // read as a program of one END line
  run_start_file(c(), c(), "AUTORUN");
  ASSERT_EQ(c().program.count, 1);
  EXPECT_TRUE(c().flag(run_flag::ENDED));
  EXPECT_EQ(c().st.current_line, 1);
  EXPECT_EQ(c().program.current, c().program.first());
  run_.keys("\\");  // starts again at line 1 and ends there again
  EXPECT_EQ(c().st.current_line, 1);
  EXPECT_EQ(c().program.current, c().program.first());
}

TEST_F(RunScriptTest, LocalSubroutinesReturnInAFileWithALongName) {
  // The program name LONGNAME12 is longer than the 9 characters a return
  // entry keeps of it.
  program("LONGNAME12", "LLONG\nN1\nXA\nN2\nS+\nSEND\nMA\nN10\nS*\nSRTN\nSEND\n");
  run_.keys("k{F9}LONG{Enter}");
  EXPECT_EQ(c().program.name, "LONGNAME12");
  EXPECT_EQ(run_.x(), 12);
  EXPECT_EQ(c().st.current_line, 6);
}

TEST_F(RunScriptTest, AProgramThatRunsItselfFromItsOwnLinesStopsWithoutACrash) {
  // R/S and XEQ as program lines start a run inside the run each time.
  for (const char* line : {"SR/S", "SXEQ", "TXEQ 01"}) {
    program("SELF", std::string("LSELF\nN1\n") + line + "\nSEND\n");
    run_.keys("k{F9}SELF{Enter}{BSpace}");
    EXPECT_EQ(c().st.message_text.substr(0, 24), "CONVERSION TABLE ERROR! ") << line;
    EXPECT_EQ(c().program.count, 0) << line;
    EXPECT_FALSE(c().flag(flag::RUNNING)) << line;
    EXPECT_EQ(c().run_state.levels, 0) << line;
  }
}

TEST_F(RunScriptTest, KeyboardGtoIndGoesToTheLabelTheRegisterHolds) {
  program("MAIN", "LMAIN\nN3\nTSTO 05\nSRTN\nN1\nM03\nN7\nSEND\n");
  // GTO (shifted RCL) IND 05 right after the label MAIN was typed for XEQ.
  run_.keys("k{F9}MAIN{Enter}{F10}m{F10}05");
  EXPECT_EQ(c().st.current_line, 6);
  c().registers[5] = ValueCell::number(123);  // no label has three digits
  run_.keys("{F10}m{F10}05{BSpace}");
  EXPECT_EQ(c().st.message_text, "NONEXISTENT! ");
  EXPECT_EQ(c().st.current_line, 6);
}

TEST_F(RunScriptTest, ALabelSearchLooksForwardFromTheGtoLineFirst) {
  // GA on line 7 finds the A of line 9, not the earlier one of line 3.
  program("DUP", "LDUP\nGB\nMA\nN1\nSRTN\nMB\nGA\nSRTN\nMA\nN2\nSRTN\nSEND\n");
  run_.keys("k{F9}DUP{Enter}");
  EXPECT_EQ(run_.x(), 2);
  EXPECT_EQ(c().st.current_line, 12);
}

TEST_F(RunScriptTest, LblKeyedOutsideProgramModeDoesNothing) {
  program("MAIN", "LMAIN\nSEND\n");
  run_.keys("k{F9}MAIN{Enter}");
  ASSERT_EQ(c().program.shown_label, "MAIN");
  // ENTER leaves stack lift off; LBL 01 must not turn it on again, so the
  // 7 keyed next takes the place of X.
  run_.keys("5{Enter}k{F9}LBL{Enter}017{Enter}");
  EXPECT_EQ(c().program.shown_label, "MAIN");
  EXPECT_EQ(c().st.z.value(), 5);
  EXPECT_EQ(c().st.t.value(), 0);
}

}  // namespace
}  // namespace korvane::testing
