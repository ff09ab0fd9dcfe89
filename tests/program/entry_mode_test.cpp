// PRGM mode from the keyboard: F7 in and out, new and loaded programs, what
// each kind of key records, Backspace, R/S and SST, and the saved file.
#include "program/entry_mode.h"

#include <gtest/gtest.h>

#include "app/calculator.h"
#include "machine/program_memory.h"
#include "program/editor_fixture.h"
#include "storage/label_catalog.h"

namespace korvane::testing {
namespace {

constexpr std::string_view NEW_MAIN = "{F7}{F9}MAIN{Enter}";

class EntryModeTest : public EditorFixture {};

TEST_F(EntryModeTest, NewProgramIsLabelAndEndWithTheNextLineBetweenThem) {
  start(NEW_MAIN);
  EXPECT_TRUE(c().flag(flag::PRGM));
  EXPECT_EQ(lines(), "LMAIN|SEND");
  EXPECT_EQ(current(), 2);
  EXPECT_EQ(c().program.name, "MAIN");
  EXPECT_EQ(c().program.shown_label, "MAIN");
  EXPECT_FALSE(c().screen.cursor_visible());
  keys("h");
  EXPECT_EQ(lines(), "LMAIN|SSIN|SEND");
  EXPECT_EQ(current(), 3);
  // The recording shows at once: the new line above the current END on row 9.
  EXPECT_EQ(text(8, 3, 12), "2     SIN   ");
  EXPECT_EQ(text(9, 3, 12), "3     END   ");
}

TEST_F(EntryModeTest, AppendSwitchKeysBehindTheCurrentLineAndNothingAfterEnd) {
  start(NEW_MAIN, {"/X", "/A"});
  EXPECT_EQ(current(), 1);
  keys("hi");
  EXPECT_EQ(lines(), "LMAIN|SSIN|SCOS|SEND");
  EXPECT_EQ(current(), 3);
  size_t tones = tone_count();
  keys("{End}h");
  EXPECT_EQ(lines(), "LMAIN|SSIN|SCOS|SEND");
  EXPECT_EQ(tone_count(), tones + 1);
  EXPECT_EQ(last_tone(), std::make_pair(725, 4));
}

struct RecordCase {
  std::string_view keys;
  std::string_view recorded;  // the lines between LBL MAIN and END
};

class RecordTest : public EntryModeTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(RecordTest, KeysRecordTheirLines) {
  start(NEW_MAIN);
  keys(GetParam().keys);
  EXPECT_EQ(lines(), "LMAIN|" + std::string(GetParam().recorded) + (GetParam().recorded.empty() ? "" : "|") + "SEND")
      << GetParam().keys;
  EXPECT_FALSE(c().flag(flag::RUNNING));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, RecordTest,
    ::testing::Values(RecordCase{"h", "SSIN"}, RecordCase{"l05", "TSTO 05"}, RecordCase{"l{F10}05", "TSTO IND 05"},
                      RecordCase{"l.x", "TSTO STK X"}, RecordCase{"l+03", "TST+ 03"}, RecordCase{"{F10}z04", "TFIX 04"},
                      RecordCase{"{F10}l05", "M05"}, RecordCase{"{F10}l{F9}A{Enter}", "MA"},
                      RecordCase{"{F10}l{F9}ABC{Enter}", "LABC"}, RecordCase{"{F10}m05", "G05"},
                      RecordCase{"{F10}m{F10}07", "GIND 07"}, RecordCase{"k{F9}ABC{Enter}", "XABC"},
                      RecordCase{"k{F9}SIN{Enter}", "SSIN"}, RecordCase{"12h", "N12|SSIN"},
                      RecordCase{"1.5{F7}", "N1.5"}, RecordCase{"{F9}HELLO{F9}", "AHELLO"},
                      RecordCase{"{F10}{BSpace}", "SCLX"}, RecordCase{"{F9}{F10}{BSpace}{F9}", "SCLA"},
                      RecordCase{"{F9}{F10}l05{F9}", "TASTO 05"}, RecordCase{"{F9}{F10}m06{F9}", "TARCL 06"},
                      RecordCase{"{F9}{F10}\\{F9}", "SAVIEW"}, RecordCase{"\\", ""},
                      RecordCase{"{F9}AB\\{F9}", "AAB"}));

// APPEND then an ALPHA text records one append line; the next text is a plain one.
TEST_F(EntryModeTest, NothingIsRecordedAfterEndWhenATestSteppedPastIt) {
  // X=Y? is false for 1 and 2: single-stepped, it skips END and leaves the
  // pointer past the last line; the next key still records in front of END.
  start(std::string("1{Enter}2") + std::string(NEW_MAIN) + "k{F9}X=Y?{Enter}{Up};");
  ASSERT_EQ(lines(), "LMAIN|SX=Y?|SEND");
  keys("h");
  EXPECT_EQ(lines(), "LMAIN|SX=Y?|SSIN|SEND");
  EXPECT_EQ(c().program.last()->text_view(), "END");
}

TEST_F(EntryModeTest, AppendRecordsOneAppendLine) {
  start(NEW_MAIN);
  keys("{F9}{F10}kAB{F9}{F9}CD{F9}");
  EXPECT_EQ(lines(), "LMAIN|@AB|ACD|SEND");
}

TEST_F(EntryModeTest, BackspaceTakesDigitsThenAsksToDeleteTheLine) {
  start(NEW_MAIN);
  keys("hi{Up}12{BSpace}");
  EXPECT_EQ(c().st.entry_text, "1");
  keys("{BSpace}n");
  EXPECT_EQ(lines(), "LMAIN|SSIN|SCOS|SEND");
  keys("{BSpace}y");
  EXPECT_EQ(lines(), "LMAIN|SSIN|SEND");
  EXPECT_EQ(current(), 3);
  EXPECT_EQ(text(9, 9, 3), "END");
  EXPECT_TRUE(c().flag(flag::PROGRAM_MODIFIED));
}

TEST_F(EntryModeTest, SingleStepRunsOneLineAndStaysInProgramMode) {
  start(NEW_MAIN);
  keys("7{Home};");
  EXPECT_EQ(current(), 2);
  keys(";");
  EXPECT_EQ(c().st.x.value(), 7);
  EXPECT_EQ(current(), 3);
  EXPECT_TRUE(c().flag(flag::PRGM));
  EXPECT_EQ(lines(), "LMAIN|N7|SEND");
  EXPECT_EQ(text(9, 9, 3), "END");
}

TEST_F(EntryModeTest, LeavingGivesTheLeftSideBackAndF7ReturnsToTheSameProgram) {
  start(std::string(NEW_MAIN) + "h{F7}");
  EXPECT_FALSE(c().flag(flag::PRGM));
  EXPECT_EQ(run_.screen().row_utf8(0).rfind("┌Stack─┬", 0), 0u);
  EXPECT_TRUE(c().screen.cursor_visible());
  EXPECT_EQ(text(24, 0, 2), "F1");
  keys("{F7}");
  EXPECT_TRUE(c().flag(flag::PRGM));
  EXPECT_EQ(lines(), "LMAIN|SSIN|SEND");
  EXPECT_EQ(text(9, 9, 3), "END");
  EXPECT_EQ(text(24, 0, 3), "AF1");
}

TEST_F(EntryModeTest, EnteringSwitchesTheBaseToDecimal) {
  start(std::string("{F2}") + std::string(NEW_MAIN));
  EXPECT_EQ(c().st.base, 10);
}

TEST_F(EntryModeTest, CancelledPromptLeavesEverythingAsItWas) {
  start("{F7}{BSpace}");
  EXPECT_FALSE(c().flag(flag::PRGM));
  EXPECT_TRUE(c().program.empty());
  EXPECT_TRUE(c().screen.cursor_visible());
}

TEST_F(EntryModeTest, NameOfALabelInAFileLoadsItAtTheLabel) {
  write_program("TOOLS.PGM", "LTOOLS\r\nSSIN\r\nLSUB\r\nSCOS\r\nSEND\r\n");
  start("{F7}{F9}SUB{Enter}");
  EXPECT_EQ(c().program.name, "TOOLS");
  EXPECT_EQ(c().program.shown_label, "SUB");
  EXPECT_EQ(current(), 3);
  EXPECT_EQ(text(9, 9, 10), "#LBL^ SUB ");
  EXPECT_EQ(text(21, 7, 3), "SUB");
  EXPECT_EQ(c().run_state.top, 0);
}

TEST_F(EntryModeTest, AnEmptyNameOpensTheProgramCatalogChooser) {
  write_program("TOOLS.PGM", "LTOOLS\r\nSSIN\r\nLSUB\r\nSCOS\r\nSEND\r\n");
  start("{F7}{F9}{Enter}");
  EXPECT_EQ(text(3, 51, 26), "{ENTER}=Execute,{ESC}=Exit");
  start("{F7}{F9}{Enter}{Down}{Enter}");  // the second global label
  EXPECT_TRUE(c().flag(flag::PRGM));
  EXPECT_EQ(c().program.name, "TOOLS");
  EXPECT_EQ(current(), 3);
}

TEST_F(EntryModeTest, AlphaBackspaceOnTheLastCharacterAsksToDeleteTheLine) {
  start(std::string(NEW_MAIN) + "hi{Up}{F9}A{BSpace}y");
  EXPECT_EQ(lines(), "LMAIN|SSIN|SEND");
  EXPECT_TRUE(c().st.entry_text.empty());
}

TEST_F(EntryModeTest, AnAsnPromptInProgramModeLeavesTheNextKeysAlone) {
  start(std::string(NEW_MAIN) + "{F10}k{F9}AB{Enter}h{F8}ij");
  EXPECT_EQ(lines(), "LMAIN|SCOS|STAN|SEND");
}

TEST_F(EntryModeTest, FunctionsThatAreNeverRecordedDoNothingInProgramMode) {
  start(std::string(NEW_MAIN) + "k{F9}CLP{Enter}k{F9}R/S{Enter}k{F9}EEX{Enter}");
  EXPECT_TRUE(c().flag(flag::PRGM));
  EXPECT_EQ(lines(), "LMAIN|SEND");
  EXPECT_FALSE(c().flag(flag::RUNNING));
}

TEST_F(EntryModeTest, UnreadableFileOfTheLabelIsNotReplacedByANewProgram) {
  const std::string bytes = "LMAIN\r\nA" + std::string(30, 'x') + "\r\nSEND\r\n";
  write_program("MAIN.PGM", bytes);
  start(std::string(NEW_MAIN) + "y{M-F7}");  // y acknowledges "Line too long!"
  EXPECT_FALSE(c().flag(flag::PRGM));
  EXPECT_TRUE(c().program.empty());
  EXPECT_EQ(read_program("MAIN.PGM"), bytes);
}

TEST_F(EntryModeTest, NestedMessageBoxesEachGiveBackWhatTheyCovered) {
  // "Line too long!" opens over "Reading PGM File": when both have closed,
  // the rows they covered are as they were before the load.
  write_program("MAIN.PGM", "LMAIN\r\nA" + std::string(30, 'x') + "\r\nSEND\r\n");
  start("");
  std::vector<std::string> before;
  for (int row = 3; row < 8; ++row) before.push_back(text(row, 0, 80));
  keys(std::string(NEW_MAIN) + "y");
  for (int row = 3; row < 8; ++row) EXPECT_EQ(text(row, 0, 80), before[row - 3]) << "row " << row;
}

TEST_F(EntryModeTest, AFileTheCatalogMissedIsLoadedOrLeftAloneNeverReplaced) {
  // A dangling link leaves the label catalog empty ("CAT2 CREATE ERROR!"
  // after its file's "NONEXISTENT! "): F7 then looks for the file itself.
  const std::string main = "LMAIN\r\nN7\r\nSEND\r\n";
  write_program("MAIN.PGM", main);
  std::filesystem::create_symlink("/nonexistent/korvane", pgm_path("BAD.PGM"));
  start("{BSpace}{BSpace}" + std::string(NEW_MAIN) + "{M-F7}");
  ASSERT_TRUE(c().label_catalog->entries.empty());
  EXPECT_TRUE(c().flag(flag::PRGM));
  EXPECT_EQ(lines(), "LMAIN|N7|SEND");
  EXPECT_EQ(read_program("MAIN.PGM"), main);

  // The file of the name is the one that cannot be read: nothing replaces it.
  std::filesystem::remove(pgm_path("MAIN.PGM"));
  std::filesystem::create_symlink("/nonexistent/main", pgm_path("MAIN.PGM"));
  start("{BSpace}{BSpace}{BSpace}" + std::string(NEW_MAIN) + "{BSpace}{M-F7}");
  EXPECT_FALSE(c().flag(flag::PRGM));
  EXPECT_TRUE(c().program.empty());
  EXPECT_TRUE(std::filesystem::is_symlink(pgm_path("MAIN.PGM")));
}

TEST_F(EntryModeTest, KeyedProgramSavesAsTheFileOfItsLabel) {
  start(std::string(NEW_MAIN) + "1.5l05{F10}l01k{F9}SUB{Enter}{F9}HI{F9}{F10}m01{M-F7}");
  EXPECT_EQ(read_program("MAIN.PGM"), "LMAIN\r\nN1.5\r\nTSTO 05\r\nM01\r\nXSUB\r\nAHI\r\nG01\r\nSEND\r\n");
  EXPECT_FALSE(c().flag(flag::PROGRAM_MODIFIED));
  // The label catalog now knows the new file.
  ASSERT_EQ(c().label_catalog->entries.size(), 1u);
  EXPECT_EQ(c().label_catalog->entries[0].file, "MAIN.PGM");
  // Saved outside PRGM mode too, after another change.
  keys("{F7}{F7}h{F7}{M-F7}");
  EXPECT_FALSE(c().flag(flag::PRGM));
  EXPECT_EQ(read_program("MAIN.PGM"), "LMAIN\r\nN1.5\r\nTSTO 05\r\nM01\r\nXSUB\r\nAHI\r\nG01\r\nSSIN\r\nSEND\r\n");
  EXPECT_EQ(run_.screen().row_utf8(0).rfind("┌Stack─┬", 0), 0u);
}

TEST_F(EntryModeTest, ProgramCatalogGroupsTheLabelsByFile) {
  write_program("A.PGM", "LMAIN\r\nLSUB\r\nSEND\r\n");
  write_program("B.PGM", "LTEST\r\nSEND\r\n");
  start("");
  std::vector<std::string> expected = {"MAIN", "SUB", "********", "TEST"};
  EXPECT_EQ(program_catalog_entries(c().label_catalog), expected);
}

}  // namespace
}  // namespace korvane::testing
