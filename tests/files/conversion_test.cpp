// The conversion dialog from F6 and CAT 5, the three program lines it
// records in PRGM mode, and those lines at run time.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "app/calculator.h"
#include "files/start_dir_fixture.h"
#include "machine/program_memory.h"
#include "machine/run_state.h"
#include "screen/face.h"

namespace korvane::testing {
namespace {

// M, FT, IN; the diagonal of IN is 2, so a conversion from IN to IN shows
// that the table's own factor is used.
constexpr const char* LENGTH =
    "; length\r\n3\r\nM ; metre\r\nFT\r\nIN\r\n"
    "1\r\n3.280839895013123\r\n39.37007874015748\r\n"
    "0.3048\r\n1\r\n12\r\n"
    "0.0254\r\n0.08333333333333333\r\n2\r\n";
// Made to overflow: an X of 1E10 times the A to B factor of 1e300 would be 1e310, beyond the range
// of a double.
constexpr const char* HUGE_FACTOR = "2\nA\nB\n1\n1e300\n1e-300\n1\n";

// Every test starts with the same three tables, and the key scripts count {Down} presses from the
// top of the sorted list. A new table here that sorts before LENGTH would break PICK_LENGTH and
// the row numbers the tests check.
class Conversion : public StartDirTest {
 protected:
  void SetUp() override {
    StartDirTest::SetUp();
    table("LENGTH", LENGTH);
    table("BAD", "0\nM\n");  // listed first
    table("HUGE", HUGE_FACTOR);
  }
  void table(const std::string& name, const std::string& bytes) { write_bytes(dir_ + "CNV/" + name + ".CNV", bytes); }
  void program(const std::string& name, const std::string& lines) { write_bytes(dir_ + "PGM/" + name + ".PGM", lines); }
  // Flattens the program into one string, each line as its kind letter, its text and a bar, as in
  // "LNEW|N10|". The list ends at the sentinel node, not at a null pointer, and the sentinel is
  // left out.
  static std::string lines(Session& s) {
    std::string out;
    for (const ProgramLine* l = s.calc->program.first(); l != &s.calc->program.sentinel; l = l->next) {
      out += std::string(1, l->kind) + std::string(l->text_view()) + "|";
    }
    return out;
  }
};

// The chooser lists BAD, HUGE, LENGTH: LENGTH is two down.
constexpr const char* PICK_LENGTH = "{Down}{Down}{Enter}";

// Units are keyed as two digits with no Enter, so 0201 means from unit 2 (FT) to unit 1 (M): 10 *
// 0.3048 = 3.048. Only X is replaced; the stack neither lifts nor drops, so 2 and 7 stay in Y and
// Z.
TEST_F(Conversion, F6ConvertsXAndLeavesTheRestOfTheStack) {
  Session s = start(std::string("7{Enter}2{Enter}10{F6}") + PICK_LENGTH + "0201");
  EXPECT_DOUBLE_EQ(s.x(), 3.048);
  EXPECT_EQ(s.st().y.value(), 2);
  EXPECT_EQ(s.st().z.value(), 7);
  EXPECT_EQ(s.st().last_x.value(), 0);  // LAST X is not touched
  EXPECT_FALSE(s.calc->flag(flag::WINDOW_OPEN));
  EXPECT_EQ(s.calc->conversion->names[1], "FT");
  // The keyed number after the conversion starts a new X above it.
  s.keys("5");
  EXPECT_DOUBLE_EQ(s.st().y.value(), 3.048);
}

// The script stops after one digit of the first unit, which keeps the dialog open with the prompt
// half filled. The second session keys both digits, and that alone moves it on to the next prompt.
TEST_F(Conversion, TheUnitListStandsOnTheFaceWhileTheUnitsAreAsked) {
  Session s = start(std::string("{F6}") + PICK_LENGTH + "0");
  EXPECT_EQ(s.text(6, 51, 5), "1. M ");
  EXPECT_EQ(s.text(7, 51, 5), "2. FT");
  EXPECT_EQ(s.text(8, 51, 5), "3. IN");
  EXPECT_EQ(s.text(DISPLAY_ROW, DISPLAY_COL, 15), "Convert From 0_");
  EXPECT_TRUE(s.calc->flag(flag::WINDOW_OPEN));
  Session to = start(std::string("{F6}") + PICK_LENGTH + "01");
  EXPECT_EQ(to.text(DISPLAY_ROW, DISPLAY_COL, 13), "Convert To __");
}

// From M to IN: 100 * 39.37007874015748. The catalog must also be closed afterwards, since here
// the dialog was reached through it.
TEST_F(Conversion, Cat5ConvertsAsF6Does) {
  Session s = start(std::string("100{F10}n5") + PICK_LENGTH + "0103");
  EXPECT_DOUBLE_EQ(s.x(), 3937.007874015748);
  EXPECT_FALSE(s.calc->flag(flag::CATALOG_SHOWN));
}

TEST_F(Conversion, CancellingToAsksFromAgainAndCancellingFromEndsTheDialog) {
  Session asked = start(std::string("10{F6}") + PICK_LENGTH + "02{BSpace}");
  EXPECT_EQ(asked.text(DISPLAY_ROW, DISPLAY_COL, 15), "Convert From __");
  // The first 02 is given up with the Backspace, so the 0201 after it answers both prompts afresh.
  // Had the Backspace ended the dialog, those digits would have been keyed as a number instead.
  Session s = start(std::string("10{F6}") + PICK_LENGTH + "02{BSpace}0201");
  EXPECT_DOUBLE_EQ(s.x(), 3.048);
  s.keys(std::string("{F6}") + PICK_LENGTH + "{BSpace}");
  EXPECT_DOUBLE_EQ(s.x(), 3.048);
  EXPECT_FALSE(s.calc->flag(flag::WINDOW_OPEN));
  EXPECT_EQ(s.text(6, 49, 5), "A  \xE4+");  // the CALC face is back
}

// The new table sorts last, three down on row 9, where the list has room for 12 characters of its
// name. The right result in the second session shows that the file is opened by the full name, not
// by the text on the screen.
TEST_F(Conversion, ANameLongerThanTheListShowsIsLoadedWhole) {
  table("VERYLONGTABLENAME", LENGTH);
  Session s = start("10{F6}{Down}{Down}{Down}");
  EXPECT_EQ(s.text(9, 51, 13), "VERYLONGTABL ");
  Session chosen = start("10{F6}{Down}{Down}{Down}{Enter}0201");
  EXPECT_DOUBLE_EQ(chosen.x(), 3.048);
}

// The IN to IN factor is 2, so 4 becomes 8; a shortcut for equal units would leave 4.
TEST_F(Conversion, TheDiagonalFactorIsUsedAsItStands) {
  Session s = start(std::string("4{F6}") + PICK_LENGTH + "0303");
  EXPECT_EQ(s.x(), 8);
}

// The closing Backspace in each script answers the message box; message_text still holds the
// message after that. An empty message in a case means that the text is not checked, only that X
// stays 10 and the window closes.
TEST_F(Conversion, AUnitOutsideTheTableOrAnAlphaXLeavesXAlone) {
  struct Case {
    const char* what;
    std::string keys;
    const char* message;
  } cases[] = {
      {"from 4 of 3", std::string("10{F6}") + PICK_LENGTH + "04{BSpace}", "OUT OF RANGE! "},
      {"from 0", std::string("10{F6}") + PICK_LENGTH + "00{BSpace}", "OUT OF RANGE! "},
      {"to 9", std::string("10{F6}") + PICK_LENGTH + "0109{BSpace}", "OUT OF RANGE! "},
      {"a stack letter", std::string("10{F6}") + PICK_LENGTH + ".x{BSpace}", "OUT OF RANGE! "},
      {"IND to a register that is not", std::string("10{F6}") + PICK_LENGTH + "{F10}99{BSpace}", ""},
  };
  for (const Case& k : cases) {
    Session s = start(k.keys);
    EXPECT_EQ(s.x(), 10) << k.what;
    EXPECT_FALSE(s.calc->flag(flag::WINDOW_OPEN)) << k.what;
    if (*k.message) {
      EXPECT_EQ(s.st().message_text, k.message) << k.what;
    }
  }
  // Both units are valid here, so the alpha X is the only thing left to object to, and it must
  // survive the refusal.
  Session alpha = start(std::string("{F9}AB{F10}l.x{F9}{F6}") + PICK_LENGTH + "0102{BSpace}");
  EXPECT_EQ(alpha.st().message_text, "ALPHA DATA! ");
  EXPECT_EQ(alpha.st().x.text(), std::string("AB"));
}

// Registers 05 and 06 are loaded with 2 and 3, so the units are FT and IN: 10 * 12 = 120.
TEST_F(Conversion, IndGivesTheUnitFromARegister) {
  Session s = start(std::string("2l053l0610{F6}") + PICK_LENGTH + "{F10}05{F10}06");
  EXPECT_DOUBLE_EQ(s.x(), 120);
}

TEST_F(Conversion, ATableThatCannotBeReadKeepsTheTableLoadedBefore) {
  program("USE", "LUSE\nF1\nD3\nSEND\n");
  // LENGTH is loaded by the first conversion; then {Enter} without {Down} picks BAD, whose count
  // of 0 is refused.
  Session s = start(std::string("10{F6}") + PICK_LENGTH + "0201" + "{F6}{Enter}{BSpace}");
  EXPECT_EQ(s.st().message_text, "CONVERSION TABLE ERROR! ");
  EXPECT_EQ(s.calc->conversion->count, 3);
  EXPECT_EQ(s.calc->conversion->names[2], "IN");
  EXPECT_FALSE(s.calc->flag(flag::WINDOW_OPEN));
  // A program's F and D lines still convert with the whole old table.
  s.keys("1{Enter}k{F9}USE{Enter}");
  // USE has no C line, so its F1 and D3 depend on the table in memory: 1 M gives 39.37007874015748
  // IN.
  EXPECT_DOUBLE_EQ(s.x(), 39.37007874015748);
}

TEST_F(Conversion, AnOverflowIsAFaultThatClosesTheDialog) {
  Session s = start("1p10{F6}{Down}{Enter}0102{BSpace}");
  EXPECT_EQ(s.st().message_text, "FLOATING POINT ERROR!");
  EXPECT_EQ(s.x(), 0);
  EXPECT_FALSE(s.calc->flag(flag::WINDOW_OPEN));
  EXPECT_FALSE(s.calc->flag(flag::CATALOG_SHOWN));
}

TEST_F(Conversion, InProgramModeTheDialogRecordsThreeLines) {
  Session s =
      start(std::string("{F7}{F9}NEW{Enter}10{F6}") + PICK_LENGTH + "0203" + "{F6}" + PICK_LENGTH + "{F10}07{F10}08");
  // Units are recorded without the leading zero, 02 as F2, while an indirect register keeps its
  // two digits, as in FIND 07. The 10 being keyed is closed off as a line of its own before the
  // first C line.
  EXPECT_EQ(lines(s), "LNEW|N10|CLENGTH|F2|D3|CLENGTH|FIND 07|DIND 08|SEND|");
  EXPECT_EQ(s.st().x.value(), 0);  // nothing converted
  EXPECT_TRUE(s.calc->flag(flag::PRGM));
}

// The first conversion turns 10 FT into 3.048 M. Then 2 is stored in register 01 and left on the
// stack, and FIND 01 takes unit 2 from there: 5 FT to IN is 60. So X is 60, Y is 2 and Z is 3.048.
TEST_F(Conversion, ProgramLinesConvertAndHaltOnAFault) {
  program("RUN", "LRUN\nN10\nCLENGTH\nF2\nD1\nN2\nTSTO 01\nN5\nCLENGTH\nFIND 01\nD3\nSEND\n");
  Session s = start("k{F9}RUN{Enter}");
  EXPECT_DOUBLE_EQ(s.st().z.value(), 3.048);
  EXPECT_DOUBLE_EQ(s.x(), 60);
  struct Case {
    const char* file;
    const char* message;
  } cases[] = {
      {"LBAD\nCBAD\nN1\nSEND\n", "CONVERSION TABLE ERROR! , Line# 2"},
      {"LBAD\nCLENGTH\nF4\nN1\nSEND\n", "OUT OF RANGE! , Line# 3"},
      {"LBAD\nCLENGTH\nF1\nD0\nN1\nSEND\n", "OUT OF RANGE! , Line# 4"},
      {"LBAD\nCLENGTH\nFIND 600\nN1\nSEND\n", "NONEXISTENT! , Line# 3"},
      {"LBAD\nCLENGTH\nD1\nN1\nSEND\n", "OUT OF RANGE! , Line# 3"},  // no F line yet
      {"LBAD\nCLENGTH\nF1\nD1\nN1\nSEND\n", ""},
  };
  for (const Case& k : cases) {
    program("BAD", k.file);
    Session b = start("7{Enter}k{F9}BAD{Enter}{BSpace}");
    if (*k.message) {
      EXPECT_EQ(b.st().message_text, k.message) << k.file;
      EXPECT_EQ(b.x(), 7) << k.file;
    } else {
      EXPECT_EQ(b.st().y.value(), 7) << k.file;  // converted to itself, then 1 (cleared by the Backspace)
    }
  }
}

// A table that is not there: "NONEXISTENT! ", then message 15, each in a
// box answered by a key, both naming the C line; the program stops there.
TEST_F(Conversion, AProgramLineNamingAMissingTableSaysSoBeforeTheTableError) {
  // Searches all 25 screen rows, so the test does not depend on where the box is drawn.
  auto shows = [](const Session& s, const std::string& text) {
    for (int row = 0; row < 25; ++row) {
      if (s.text(row).find(text) != std::string::npos) return true;
    }
    return false;
  };
  // A FIFO exists by name but is no regular file, and a plain open for reading would wait for a
  // writer. It must be reported just like a missing table.
  ASSERT_EQ(mkfifo((dir_ + "CNV/PIPE.CNV").c_str(), 0600), 0);
  for (const char* name : {"NOSUCH", "PIPE"}) {
    program("MISS", std::string("LMISS\nC") + name + "\nN1\nSEND\n");
    const std::string run = "7{Enter}k{F9}MISS{Enter}";
    // The same run is repeated with no, one and two Backspaces, to stop at the first box, at the
    // second and after both.
    EXPECT_TRUE(shows(start(run), "NONEXISTENT! , Line# 2")) << name;
    EXPECT_TRUE(shows(start(run + "{BSpace}"), "CONVERSION TABLE ERROR! , Line# 2")) << name;
    Session s = start(run + "{BSpace}{BSpace}");
    EXPECT_EQ(s.st().message_text, "CONVERSION TABLE ERROR! , Line# 2") << name;
    EXPECT_EQ(s.x(), 7) << name;
  }
}

TEST_F(Conversion, AFifoUnderATableNameNeitherBlocksNorLists) {
  ASSERT_EQ(mkfifo((dir_ + "CNV/PIPE.CNV").c_str(), 0600), 0);
  program("P", "LP\nCPIPE\nSEND\n");
  Session s = start("{F6}{End}");
  // BAD, HUGE, LENGTH: the FIFO is not listed.
  EXPECT_EQ(s.text(8, 51, 10), "LENGTH.CNV");
  // {End} goes to the last entry; a blank row below LENGTH shows that nothing follows it.
  EXPECT_EQ(s.text(9, 51, 8), std::string(8, ' '));
  // The program names the FIFO directly, past the list. If opening it blocked, the test would hang
  // here.
  s.keys("{Escape}k{F9}P{Enter}{BSpace}{BSpace}");
  EXPECT_EQ(s.st().message_text, "CONVERSION TABLE ERROR! , Line# 2");
}

}  // namespace
}  // namespace korvane::testing
