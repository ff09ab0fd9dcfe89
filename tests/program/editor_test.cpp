// The program editor: the listing and status cells, moves with their block
// rules and tones, block marks, Bdel and Bins, comments, search and replace.
#include "dialogs/program_editor.h"

#include <gtest/gtest.h>

#include "app/calculator.h"
#include "machine/program_memory.h"
#include "program/editor_fixture.h"

namespace korvane::testing {
namespace {

// Tones compared with the last entry of the console's tone list. REFUSAL is expected where a block
// command is turned down, NAVIGATION_REFUSAL where a move is turned down because a block still
// awaits its end.
constexpr std::pair<int, int> REFUSAL{725, 4}, NAVIGATION_REFUSAL{475, 4};

// A program P of 30 lines: the label, lines 2 to 29 holding their own line
// number as a number line, END.
std::string thirty_lines() {
  std::string file = "LP\r\n";
  for (int i = 2; i <= 29; ++i) file += "N" + std::to_string(i) + "\r\n";
  return file + "SEND\r\n";
}

// Builds part of the string that lines() returns. Every number brings its own leading '|', so {2,
// 3} gives "|N2|N3" and can be appended straight after the first line's text.
std::string numbers(std::initializer_list<int> ns) {
  std::string out;
  for (int n : ns) out += "|N" + std::to_string(n);
  return out;
}

class EditorTest : public EditorFixture {
 protected:
  // Opens P in the editor and runs the keys; line 1 is current at first.
  void open_p(std::string_view script = "", std::vector<std::string> switches = {"/X"}) {
    // The file has to exist before F7 asks for the name, or P would be opened as a new program of
    // just a label and END. Each call also starts a fresh calculator, so a test may call this in a
    // loop.
    write_program("P.PGM", thirty_lines());
    start("{F7}{F9}P{Enter}", std::move(switches));
    keys(script);
  }
  std::string listing_number(int row) { return text(row, 3, 5); }
};

TEST_F(EditorTest, ListingNearTheTopStartsLowerWithBlankRowsAbove) {
  open_p(go_to(5));
  for (int row = 1; row <= 4; ++row) EXPECT_EQ(text(row, 1, 43), std::string(43, ' ')) << row;
  EXPECT_EQ(text(5, 1, 20), "  1     #LBL^ P     ");
  EXPECT_EQ(text(9, 3, 8), "5     5 ");
  EXPECT_EQ(text(18, 3, 8), "14    14");
  // The highlight of the current line covers columns 3 to 43 of row 9 only; column 44 and the row
  // above must keep other colours.
  for (int col = 3; col < 44; ++col) EXPECT_EQ(attr(9, col), c().colours.highattr) << col;
  EXPECT_NE(attr(9, 44), c().colours.highattr);
  EXPECT_NE(attr(8, 3), c().colours.highattr);
  EXPECT_EQ(attr(5, 3), c().colours[Role::StackRegisters]);
}

TEST_F(EditorTest, ListingFurtherDownShowsEightLinesAboveAndNineBelow) {
  open_p(go_to(20));
  for (int row = 1; row <= 18; ++row) EXPECT_EQ(listing_number(row), std::to_string(11 + row) + "   ") << row;
  EXPECT_EQ(text(9, 9, 2), "20");
  // Near the end the rows after the last line are blank.
  keys("{End}");
  EXPECT_EQ(text(9, 3, 9), "30    END");
  EXPECT_EQ(text(10, 1, 43), std::string(43, ' '));
}

TEST_F(EditorTest, CommentsFollowTheTextAndTheWholeIsCutTo35Cells) {
  write_program("C.PGM", "LC\r\nSSIN\t;" + std::string(40, 'x') + "\r\nTSTO 05\t;short\r\n;a note\r\nSEND\r\n");
  start("{F7}{F9}C{Enter}");
  // Text starts at column 9 and ends at column 43. "SIN ;" takes 5 of the 35 cells, which leaves
  // room for 30 of the 40 x's; the 36th cell read must be blank.
  EXPECT_EQ(text(10, 9, 36), ("SIN ;" + std::string(40, 'x')).substr(0, 35) + " ");
  EXPECT_EQ(text(11, 9, 14), "STO 05 ;short ");
  EXPECT_EQ(text(12, 9, 23), "COMMENT LINE  ;a note  ");
}

TEST_F(EditorTest, StatusWindowShowsLabelReturnTargetAndLineNumbers) {
  open_p(go_to(7));
  EXPECT_EQ(text(21, 7, 9), "P        ");
  EXPECT_EQ(text(21, 27, 18), std::string(18, ' '));  // nothing called since the stack was emptied
  EXPECT_EQ(text(22, 14, 10), "7         ");
  EXPECT_EQ(text(22, 35, 10), "30        ");
  // A pending return shows the caller; after its return the popped entry stays shown.
  ReturnEntry entry;
  entry.line = 12;
  // Five characters are copied so that the terminating zero after MAIN goes into the entry as
  // well.
  std::copy_n("MAIN", 5, entry.program.begin());
  c().run_state.returns[0] = entry;
  c().run_state.top = 1;
  // The return entry was written directly into the run state, so a key is needed to have the
  // window drawn again. The two Downs of this test also take the line number from 7 to 9.
  keys("{Down}");
  EXPECT_EQ(text(21, 27, 18), "MAIN (12)         ");
  c().run_state.top = 0;
  keys("{Down}");
  EXPECT_EQ(text(21, 27, 18), "MAIN (12)         ");
  EXPECT_EQ(text(22, 14, 10), "9         ");
}

struct MoveCase {
  std::string_view name;
  int begin;  // Bbeg on this line first (0: no block awaited)
  int from;
  std::string_view key;
  int to;
  bool refused;
};

// Each case puts the program at line `from`, with or without a begin mark waiting for its end,
// then presses one key and checks the line reached, the tone and the status window.
class MoveTest : public EditorTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveTest, MovesAndRefusals) {
  const MoveCase& m = GetParam();
  if (m.begin) {
    std::string script = go_to(m.begin) + "{M-F6}";
    // Once a begin is waiting, {Home} is refused, so go_to() cannot be used to reach `from`. The
    // script steps down from the begin line instead: begin 10 and from 12 give two Downs.
    for (int i = m.begin; i < m.from; ++i) script += "{Down}";
    open_p(script);
  } else {
    open_p(go_to(m.from));
  }
  ASSERT_EQ(current(), m.from);
  size_t tones = tone_count();
  keys(m.key);
  EXPECT_EQ(current(), m.to);
  // Exactly one tone for a refused move and none otherwise, even where the line does not change,
  // as with End on the last line.
  EXPECT_EQ(tone_count(), tones + (m.refused ? 1 : 0));
  if (m.refused) {
    EXPECT_EQ(last_tone(), NAVIGATION_REFUSAL);
  }
  // The number is padded to three cells so that a move from 10 to 1 fails if the old second digit
  // stays on the screen.
  EXPECT_EQ(text(22, 14, 3), std::to_string(m.to) + std::string(3 - std::to_string(m.to).size(), ' '));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MoveTest,
    ::testing::Values(
        MoveCase{"Home", 0, 5, "{Home}", 1, false}, MoveCase{"HomeAwaited", 10, 12, "{Home}", 12, true},
        MoveCase{"End", 0, 5, "{End}", 30, false}, MoveCase{"EndOnLast", 0, 30, "{End}", 30, false},
        MoveCase{"UpOnFirst", 0, 1, "{Up}", 1, false}, MoveCase{"UpOnBegin", 10, 10, "{Up}", 10, true},
        MoveCase{"UpToBegin", 10, 11, "{Up}", 10, false}, MoveCase{"DownOnLast", 0, 30, "{Down}", 30, false},
        MoveCase{"PgUpAboveBegin", 10, 25, "{PgUp}", 25, true}, MoveCase{"PgUpPage", 0, 25, "{PgUp}", 7, false},
        MoveCase{"PgUpToTop", 0, 10, "{PgUp}", 1, false}, MoveCase{"PgUpTopAwaited", 5, 10, "{PgUp}", 10, false},
        MoveCase{"PgDnPage", 0, 5, "{PgDn}", 23, false}, MoveCase{"PgDnToLast", 0, 12, "{PgDn}", 30, false},
        MoveCase{"ScrollColumnTop", 0, 5, "{click 1 45}", 1, false},
        MoveCase{"ScrollColumnEnd", 0, 5, "{click 18 45}", 30, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorTest, BlockMarksShowAndBbegOnFirstOrLastLineOnlyBeeps) {
  open_p(go_to(10) + "{M-F6}{Down}{Down}{M-F5}");
  EXPECT_EQ(static_cast<uint8_t>(text(7, 1, 1)[0]), 0x1F);  // line 10, two rows above the current 12
  EXPECT_EQ(attr(7, 1), c().colours[Role::Messages]);
  EXPECT_EQ(static_cast<uint8_t>(text(9, 1, 1)[0]), 0x1E);
  EXPECT_FALSE(c().flag(flag::BLOCK_END_AWAITED));
  size_t tones = tone_count();
  keys("{Home}{M-F6}{End}{M-F6}");
  EXPECT_EQ(tone_count(), tones + 2);
  EXPECT_EQ(last_tone(), REFUSAL);
  EXPECT_EQ(c().program.block_begin_number, 10);  // the refused Bbeg changed nothing
}

TEST_F(EditorTest, DeletingAMarkedLineClearsOnlyItsOwnMark) {
  open_p(go_to(10) + "{M-F6}{Down}{Down}{M-F5}{BSpace}y");  // delete line 12, the block end
  EXPECT_EQ(c().program.block_end, nullptr);
  ASSERT_NE(c().program.block_begin, nullptr);
  EXPECT_EQ(c().program.block_begin_number, 10);
  keys("{Up}{Up}{M-F6}{M-F6}{Down}{Down}{Up}{Up}{BSpace}y");  // a waiting begin deleted
  EXPECT_FALSE(c().flag(flag::BLOCK_END_AWAITED));
}

TEST_F(EditorTest, SecondBbegCancelsTheWaitingBegin) {
  open_p(go_to(10) + "{M-F6}{Down}{M-F6}");
  EXPECT_FALSE(c().flag(flag::BLOCK_END_AWAITED));
  EXPECT_EQ(c().program.block_begin, nullptr);
  EXPECT_EQ(text(8, 1, 1), " ");
  size_t tones = tone_count();
  keys("{M-F5}");  // no begin: Bend is refused
  EXPECT_EQ(tone_count(), tones + 1);
  EXPECT_EQ(c().program.block_end, nullptr);
}

TEST_F(EditorTest, BdelThenBinsMovesTheBlock) {
  open_p(go_to(10) + "{M-F6}{Down}{Down}{M-F5}{M-F3}y");
  EXPECT_EQ(current(), 9);
  EXPECT_EQ(count(), 27);
  EXPECT_EQ(c().program.current->text_view(), "9");
  EXPECT_TRUE(c().flag(flag::PROGRAM_MODIFIED));
  keys(go_to(20) + "{M-F4}");
  EXPECT_EQ(count(), 30);
  EXPECT_EQ(current(), 23);  // the same line, three numbers further down
  EXPECT_EQ(c().program.current->text_view(), "23");
  EXPECT_EQ(lines(), "LP" + numbers({2,  3,  4,  5,  6,  7,  8,  9,  13, 14, 15, 16, 17, 18,
                                     19, 20, 21, 22, 10, 11, 12, 23, 24, 25, 26, 27, 28, 29}) +
                         "|SEND");
  // The taken-out block cannot be deleted twice.
  size_t tones = tone_count();
  keys("{M-F3}");
  EXPECT_EQ(tone_count(), tones + 1);
  EXPECT_EQ(last_tone(), REFUSAL);
  EXPECT_EQ(count(), 30);
}

TEST_F(EditorTest, BdelAnsweredNoKeepsTheLines) {
  open_p(go_to(10) + "{M-F6}{M-F5}{M-F3}n");
  EXPECT_EQ(count(), 30);
  EXPECT_EQ(current(), 10);
}

TEST_F(EditorTest, BinsInAppendModeFollowsTheCurrentLineAndCopiesComments) {
  write_program("Q.PGM", "LQ\r\nSSIN\t;sine\r\nSCOS\r\nSTAN\r\nSEND\r\n");
  start("{F7}{F9}Q{Enter}" + go_to(2) + "{M-F6}{Down}{M-F5}{Down}{M-F4}", {"/X", "/A"});
  EXPECT_EQ(lines(), "LQ|SSIN;sine|SCOS|STAN|SSIN;sine|SCOS|SEND");
  EXPECT_EQ(current(), 6);
  EXPECT_EQ(count(), 7);
}

TEST_F(EditorTest, BinsInsideTheBlockOrWhileTheEndIsAwaitedBeeps) {
  open_p(go_to(10) + "{M-F6}{M-F4}");  // end awaited
  EXPECT_EQ(count(), 30);
  keys("{Down}{Down}{M-F5}{Up}");
  size_t tones = tone_count();
  keys("{M-F4}");
  EXPECT_EQ(tone_count(), tones + 1);
  EXPECT_EQ(last_tone(), REFUSAL);
  EXPECT_EQ(count(), 30);
}

TEST_F(EditorTest, BendAboveTheBeginAfterCommentMovesIsRefused) {
  // In the listing, Up is refused on a waiting begin, but moves inside the comment editor are not
  // held back. That is how the current line gets to 8, above the begin on 10, and why Bend must
  // check the order itself.
  open_p(go_to(10) + "{M-F6}{M-F8}{Up}{Up}{Escape}");
  EXPECT_EQ(current(), 8);
  size_t tones = tone_count();
  keys("{M-F5}");
  EXPECT_EQ(tone_count(), tones + 1);
  EXPECT_EQ(c().program.block_end, nullptr);
  EXPECT_TRUE(c().flag(flag::BLOCK_END_AWAITED));
}

TEST_F(EditorTest, DeletingTheMarkedLineClearsItsMark) {
  open_p(go_to(10) + "{M-F6}{BSpace}y");
  EXPECT_EQ(count(), 29);
  EXPECT_EQ(c().program.block_begin, nullptr);
  keys("{Home}");  // no begin awaits its end any more
  EXPECT_EQ(current(), 1);
}

TEST_F(EditorTest, MarksFollowTheirLinesWhenLinesGoInAbove) {
  open_p(go_to(10) + "{M-F6}{Down}{M-F5}" + go_to(5) + "hh{M-F3}y");
  EXPECT_EQ(count(), 30);
  EXPECT_EQ(current(), 11);  // the line before the block, now line 11
  EXPECT_EQ(c().program.current->text_view(), "9");
}

// A script that ends while a dialog waits for a key leaves the dialog on the screen.
TEST_F(EditorTest, CommentEditorShowsTheLineNumberAndTheDialogLine) {
  open_p(go_to(5) + "{M-F8}");
  EXPECT_TRUE(c().flag(flag::COMMENT_EDITOR));
  EXPECT_EQ(text(21, 1, 14), "Comment Editor");
  EXPECT_EQ(text(24, 0, 8), "ESC Edit");
  EXPECT_EQ(text(22, 2, 5), "5    ");
  EXPECT_EQ(text(22, 14, 10), std::string(10, ' '));  // no status window meanwhile
}

TEST_F(EditorTest, CommentEditorStoresCommentsLineByLine) {
  open_p(go_to(5) + "{M-F8}First note{Enter}Second{Up}{Escape}");
  EXPECT_FALSE(c().flag(flag::COMMENT_EDITOR));
  EXPECT_EQ(current(), 5);
  EXPECT_EQ(c().program.current->comment_view(), "First note");
  EXPECT_EQ(c().program.current->next->comment_view(), "Second");
  EXPECT_EQ(text(9, 9, 16), "5 ;First note   ");
  EXPECT_EQ(text(10, 9, 12), "6 ;Second   ");
  EXPECT_EQ(text(20, 1, 14), "Program Status");
  EXPECT_EQ(text(24, 0, 8), "AF1 Exit");
  EXPECT_EQ(text(22, 14, 2), "5 ");
  // F2 empties the field; the empty text removes the comment.
  keys("{M-F8}{F2}{Escape}");
  EXPECT_EQ(c().program.current->comment, nullptr);
  EXPECT_TRUE(c().flag(flag::PROGRAM_MODIFIED));
}

TEST_F(EditorTest, InterruptInADialogBringsTheStatusWindowBack) {
  // The three scripts are interrupted in the comment editor, in the search prompt and in the
  // second prompt of replace.
  for (std::string_view dialog : {"{M-F8}ab{C-c}", "{M-F10}SI{C-c}", "{M-F9}6{Enter}7{C-c}"}) {
    open_p(go_to(5) + std::string(dialog));
    EXPECT_FALSE(c().flag(flag::COMMENT_EDITOR)) << dialog;
    EXPECT_EQ(text(20, 1, 14), "Program Status") << dialog;
    // Compared with current() and not with 5, since the search part of replace may already have
    // moved to the line it found.
    EXPECT_EQ(text(22, 14, 1), std::to_string(current())) << dialog;
    EXPECT_EQ(text(24, 0, 8), "AF1 Exit") << dialog;
  }
}

TEST_F(EditorTest, CommentEditorStopsAtTheEndsAndPagesBy18) {
  struct Case {
    std::string_view keys;  // inside the comment editor, before Esc
    int to;
  };
  // Pages are 18 lines here too: 30 goes to 12 and then stops at 1, 1 goes to 19 and then stops at
  // 30. Enter on the last line stays there.
  constexpr Case CASES[] = {{"{End}{M-F8}{Enter}", 30}, {"{End}{M-F8}{PgUp}", 12}, {"{End}{M-F8}{PgUp}{PgUp}", 1},
                            {"{M-F8}{Up}", 1},          {"{M-F8}{PgDn}", 19},      {"{M-F8}{PgDn}{PgDn}", 30},
                            {"{M-F8}{Down}{Down}", 3}};
  write_program("P.PGM", thirty_lines());
  for (const Case& k : CASES) {
    start("{F7}{F9}P{Enter}" + std::string(k.keys) + "{Escape}");
    EXPECT_EQ(current(), k.to) << k.keys;
    EXPECT_FALSE(c().flag(flag::COMMENT_EDITOR)) << k.keys;
  }
}

class SearchTest : public EditorTest {
 protected:
  void open_s(std::string_view script) {
    write_program("S.PGM", "LS\r\nTSTO 05\t;keep\r\nSSIN\r\nG05\r\nN1.5\r\nTRCL 05\r\nSEND\r\n");
    start("{F7}{F9}S{Enter}");
    keys(script);
  }
};

TEST_F(SearchTest, SearchFindsThroughTheDisplayPrefix) {
  open_s("{M-F10}GTO{Enter}");
  EXPECT_EQ(current(), 4);
  EXPECT_EQ(c().windows.search_pattern, "GTO");
  EXPECT_EQ(text(20, 1, 14), "Program Status");
  EXPECT_EQ(text(24, 0, 8), "AF1 Exit");
  // The next search starts from the last pattern and the line after the current.
  keys("{M-F10}{F2}05{Enter}");
  EXPECT_EQ(current(), 6);
}

TEST_F(SearchTest, SearchTypesUpperCaseAndNeverLooksAtTheLastLine) {
  open_s("{M-F10}sin{Enter}");
  EXPECT_EQ(current(), 3);
  keys("{M-F10}{F2}END{Enter}{BSpace}");
  EXPECT_EQ(c().st.message_text, "SEARCH STRING NOT FOUND!");
  EXPECT_EQ(current(), 3);
  keys("{End}{M-F10}{F2}S{Enter}{BSpace}");  // from the last line there is nothing to walk
  EXPECT_EQ(current(), 7);
  EXPECT_EQ(text(20, 1, 14), "Program Status");
}

TEST_F(SearchTest, EscapeAndEmptyPatternEndTheSearch) {
  open_s("{M-F10}STO{Escape}");
  EXPECT_EQ(current(), 1);
  // A pattern typed and then escaped is not remembered for the next search.
  EXPECT_EQ(c().windows.search_pattern, "");
  keys("{M-F10}{Enter}");
  EXPECT_EQ(current(), 1);
  EXPECT_EQ(text(20, 1, 14), "Program Status");
}

// The expected `current` is the line the search found, even when the replacement itself fails.
// `not_found` marks cases that end with the message box, including those where the pattern was
// found but the new text could not be used.
struct ReplaceCase {
  std::string_view name;
  std::string_view keys;  // after Alt+F9
  std::string_view lines;
  int current;
  bool not_found;
};

class ReplaceTest : public SearchTest, public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(ReplaceTest, ReplacesTheFoundLine) {
  const ReplaceCase& r = GetParam();
  // The extra Backspace closes the message box; without it the dialog would still be waiting when
  // the screen is checked.
  open_s("{M-F9}" + std::string(r.keys) + (r.not_found ? "{BSpace}" : ""));
  EXPECT_EQ(lines(), r.lines);
  EXPECT_EQ(current(), r.current);
  EXPECT_EQ(count(), 7);
  if (r.not_found) {
    EXPECT_EQ(c().st.message_text, "SEARCH STRING NOT FOUND!");
  }
  EXPECT_EQ(text(20, 1, 14), "Program Status");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceTest,
    ::testing::Values(
        ReplaceCase{"ArgumentKeepsComment", "05{Enter}07{Enter}", "LS|TSTO 07;keep|SSIN|G05|N1.5|TRCL 05|SEND", 2,
                    false},
        ReplaceCase{"FunctionBecomesArgumentLine", "SIN{Enter}STO 09{Enter}",
                    "LS|TSTO 05;keep|TSTO 09|G05|N1.5|TRCL 05|SEND", 3, false},
        ReplaceCase{"GtoBecomesXeq", "GTO{Enter}XEQ 07{Enter}", "LS|TSTO 05;keep|SSIN|X07|N1.5|TRCL 05|SEND", 4, false},
        ReplaceCase{"GlobalLabel", "SIN{Enter}LBL^ABC{Enter}", "LS|TSTO 05;keep|LABC|G05|N1.5|TRCL 05|SEND", 3, false},
        ReplaceCase{"LocalLabel", "SIN{Enter}LBL 12{Enter}", "LS|TSTO 05;keep|M12|G05|N1.5|TRCL 05|SEND", 3, false},
        ReplaceCase{"NumberField", "1.5{Enter}2.x5{Enter}", "LS|TSTO 05;keep|SSIN|G05|N2.5|TRCL 05|SEND", 5, false},
        ReplaceCase{"PatternOnlyInPrefix", "GTO{Enter}RTN{Enter}", "LS|TSTO 05;keep|SSIN|G05|N1.5|TRCL 05|SEND", 4,
                    true},
        ReplaceCase{"KeywordWithoutLabel", "SIN{Enter}XEQ{Enter}", "LS|TSTO 05;keep|SSIN|G05|N1.5|TRCL 05|SEND", 3,
                    true},
        ReplaceCase{"TooLongForTheFile", "05{Enter}123456789012345678901234{Enter}",
                    "LS|TSTO 05;keep|SSIN|G05|N1.5|TRCL 05|SEND", 2, false},
        ReplaceCase{"NotFound", "XYZ{Enter}", "LS|TSTO 05;keep|SSIN|G05|N1.5|TRCL 05|SEND", 1, true},
        ReplaceCase{"EscapeKeepsTheLine", "SIN{Enter}COS{Escape}", "LS|TSTO 05;keep|SSIN|G05|N1.5|TRCL 05|SEND", 3,
                    false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SearchTest, ReplacementIsRememberedAndTheModifiedFlagSet) {
  open_s("{M-F9}05{Enter}07{Enter}");
  EXPECT_EQ(c().windows.replacement, "07");
  EXPECT_TRUE(c().flag(flag::PROGRAM_MODIFIED));
  keys("{M-F9}{Enter}{Enter}");  // the same pattern and replacement again, from line 2
  EXPECT_EQ(lines(), "LS|TSTO 07;keep|SSIN|G07|N1.5|TRCL 05|SEND");
}

TEST_F(EditorTest, SavFromTheEditorWritesCommentsAndRebuildsTheCatalog) {
  write_program("R.PGM", "LR\r\nSSIN\t;sine\r\n; note\r\nSEND\r\n");
  start("{F7}{F9}R{Enter}{End}{F10}l{F9}SUB2{Enter}{M-F7}");
  EXPECT_EQ(read_program("R.PGM"), "LR\r\nSSIN\t;sine\r\n; note\r\nLSUB2\r\nSEND\r\n");
  ASSERT_EQ(c().label_catalog->entries.size(), 2u);
  EXPECT_EQ(c().label_catalog->entries[1].label, "SUB2");
  EXPECT_EQ(c().label_catalog->entries[1].line, 4);
}

TEST_F(EditorTest, AFailedSavSaysSoAndTheProgramStaysChanged) {
  // A file with CR line ends reads as one line: its label holds the CRs.
  write_program("R.PGM", "LR\rSSIN\rSEND\r");
  start("{F7}{F9}R{Enter}{Down}h{M-F7}{BSpace}");
  EXPECT_EQ(run_.st().message_text, "NONEXISTENT! ");
  EXPECT_TRUE(c().flag(flag::PROGRAM_MODIFIED));
  EXPECT_EQ(read_program("R.PGM"), "LR\rSSIN\rSEND\r");

  // The program directory is gone when the program is saved.
  start("{F7}{F9}NEW{Enter}h");
  // Removed only after the program has been keyed, so that starting and entering succeed and the
  // save alone fails.
  std::filesystem::remove_all(dir_ / "PGM");
  keys("{M-F7}{BSpace}");
  EXPECT_EQ(run_.st().message_text, "NONEXISTENT! ");
  EXPECT_TRUE(c().flag(flag::PROGRAM_MODIFIED));
}

TEST_F(EditorTest, AnExitWhoseSaveFailsDoesNotEnd) {
  // The last F7 leaves PRGM mode before the exit is tried. NEW exists only in memory, so ending
  // after a failed save would lose it.
  start("{F7}{F9}NEW{Enter}h{F7}");
  std::filesystem::remove_all(dir_ / "PGM");
  keys("{M-F1}y{BSpace}");  // save: yes; the failure's message
  EXPECT_FALSE(run_.exited);
  EXPECT_TRUE(c().flag(flag::PROGRAM_MODIFIED));
  EXPECT_EQ(lines(), "LNEW|SSIN|SEND");
  keys("{M-F1}n");  // the second exit, without saving, ends
  EXPECT_TRUE(run_.exited);
}

TEST_F(EditorTest, SavOfEmptyProgramMemoryWritesNothing) {
  // No program was opened, so there is no label to name a file after and the PGM folder must stay
  // empty.
  start("{M-F7}");
  EXPECT_TRUE(std::filesystem::is_empty(dir_ / "PGM"));
}

TEST_F(EditorTest, EditorCommandsOutsideProgramModeDoNothing) {
  open_p(go_to(10) + "{F7}{M-F6}{M-F8}{M-F10}");
  EXPECT_FALSE(c().flag(flag::BLOCK_END_AWAITED));
  EXPECT_FALSE(c().flag(flag::COMMENT_EDITOR));
  // rfind with position 0 tests whether the row starts with this text: the stack window must still
  // be there, not the listing.
  EXPECT_EQ(run_.screen().row_utf8(0).rfind("┌Stack─┬", 0), 0u);
}

TEST_F(EditorTest, FunctionKeyLineClicksGiveTheAltKeys) {
  open_p(go_to(10) + "{click 24 40}");  // Bbeg
  EXPECT_TRUE(c().flag(flag::BLOCK_END_AWAITED));
  EXPECT_EQ(c().program.block_begin_number, 10);
}

}  // namespace
}  // namespace korvane::testing
