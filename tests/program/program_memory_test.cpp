// Program memory: insertion modes, deletion, positioning, arenas, display texts.
#include "machine/program_memory.h"

#include <gtest/gtest.h>

#include "app/calculator.h"
#include "app/state_dump.h"
#include "calc/entry.h"
#include "program/program_fixture.h"

namespace korvane::testing {
namespace {

// Checks the line list through its whole text at once: lines() gives kind and text in order, so a
// misplaced insertion shows up as a different string. The usual start is LMAIN|SSIN|SEND, from
// three_lines().
class ProgramMemoryTest : public ProgramFixture {
 protected:
  // Lines as "kind text" joined by '|'.
  std::string lines() {
    std::string out;
    for (const ProgramLine* l = c().program.first(); l != &c().program.sentinel; l = l->next) {
      if (!out.empty()) out += '|';
      out += l->kind;
      out += l->text_view();
    }
    return out;
  }
  void three_lines() {
    ASSERT_TRUE(append_program_line(c().program, c().st, "MAIN", 'L'));
    ASSERT_TRUE(append_program_line(c().program, c().st, "SIN", 'S'));
    ASSERT_TRUE(append_program_line(c().program, c().st, "END", 'S'));
  }
};

TEST_F(ProgramMemoryTest, BeforeModeAllowsOnlyAGlobalLabelInFrontOfLineOne) {
  three_lines();
  go_to_line(c().program, c().st, 1);
  record_line(c(), c(), 'S', "COS");
  EXPECT_EQ(lines(), "LMAIN|SSIN|SEND");
  EXPECT_EQ(run_.console->tones().back(), std::make_pair(725, 4));
  record_line(c(), c(), 'L', "TOP");
  EXPECT_EQ(lines(), "LTOP|LMAIN|SSIN|SEND");
  EXPECT_EQ(c().st.current_line, 2);  // the current line stays current
  EXPECT_EQ(c().program.current->text_view(), "MAIN");
  EXPECT_TRUE(c().flag(flag::PROGRAM_MODIFIED));
}

TEST_F(ProgramMemoryTest, AfterModeAddsNothingBehindTheLastLine) {
  c().settings.append_after = true;
  three_lines();
  go_to_line(c().program, c().st, 3);
  record_line(c(), c(), 'S', "COS");
  EXPECT_EQ(lines(), "LMAIN|SSIN|SEND");
  go_to_line(c().program, c().st, 2);
  record_line(c(), c(), 'S', "COS");
  EXPECT_EQ(lines(), "LMAIN|SSIN|SCOS|SEND");
  EXPECT_EQ(c().st.current_line, 3);
  EXPECT_EQ(c().program.current->text_view(), "COS");
}

// What an insertion came to, without the keyboard: the caller sounds a refusal.
TEST_F(ProgramMemoryTest, AKeyedInsertionSaysWhatItCameTo) {
  struct Case {
    bool after;
    int line;
    char kind;
    const char* text;
    LineEdit edit;
  };
  const Case cases[] = {
      {false, 2, 'S', "COS", LineEdit::Done},    {false, 1, 'S', "COS", LineEdit::Refused},
      {false, 1, 'L', "TOP", LineEdit::Done},    {true, 3, 'S', "COS", LineEdit::Refused},
      {true, 2, 'S', "COS", LineEdit::Done},     {false, 2, 'S', "", LineEdit::Ignored},
      {false, 2, ' ', "CLP", LineEdit::Ignored},
  };
  for (const Case& k : cases) {
    // Each case starts again from the same three lines, so Done must give a count of 4 and the
    // other results 3.
    reset_program_memory(c().program, c().st);
    three_lines();
    go_to_line(c().program, c().st, k.line);
    size_t tones = run_.console->tones().size();
    EXPECT_EQ(insert_keyed_line(c().program, c().st, k.after, k.kind, k.text), k.edit) << k.text << k.line;
    EXPECT_EQ(c().program.count, k.edit == LineEdit::Done ? 4 : 3) << k.text << k.line;
    EXPECT_EQ(run_.console->tones().size(), tones);
  }
}

TEST_F(ProgramMemoryTest, PendingLocalLabelAndEmptyTextsAndBlankKinds) {
  three_lines();
  go_to_line(c().program, c().st, 2);
  // The pending flag turns the next L line into an M line and is used up by it. The two calls
  // after that, with an empty text and a blank kind, add nothing.
  c().st.flags[flag::LOCAL_LABEL] = 1;
  record_line(c(), c(), 'L', "01");
  record_line(c(), c(), 'S', "");
  record_line(c(), c(), ' ', "CLP");
  EXPECT_EQ(lines(), "LMAIN|M01|SSIN|SEND");
  EXPECT_FALSE(c().flag(flag::LOCAL_LABEL));
}

TEST_F(ProgramMemoryTest, DeleteKeepsTheFirstAndLastLines) {
  three_lines();
  ASSERT_TRUE(append_program_line(c().program, c().st, "COS", 'S'));  // LMAIN SSIN SEND SCOS
  for (int n : {1, 4}) {
    go_to_line(c().program, c().st, n);
    EXPECT_FALSE(delete_current_line(c().program, c().st)) << n;
    EXPECT_EQ(c().program.count, 4) << n;
  }
  go_to_line(c().program, c().st, 3);
  delete_current_line(c().program, c().st);  // the second-to-last line: the last becomes current
  EXPECT_EQ(lines(), "LMAIN|SSIN|SCOS");
  EXPECT_EQ(c().st.current_line, 3);
  EXPECT_EQ(c().program.current, c().program.last());
}

TEST_F(ProgramMemoryTest, GoToLineClampsToTheProgram) {
  go_to_line(c().program, c().st, 3);
  EXPECT_EQ(c().st.current_line, 0);
  EXPECT_EQ(c().program.current, &c().program.sentinel);
  three_lines();
  struct Case {
    int asked, number;
  } cases[] = {{0, 1}, {-4, 1}, {2, 2}, {3, 3}, {8, 4}, {1, 1}};
  for (const Case& k : cases) {
    go_to_line(c().program, c().st, k.asked);
    EXPECT_EQ(c().st.current_line, k.number) << k.asked;
  }
  go_to_line(c().program, c().st, 2);
  go_to_line(c().program, c().st, 3);  // one line on, as a test's skip moves
  EXPECT_EQ(c().program.current->text_view(), "END");
  go_to_line(c().program, c().st, 2);
  EXPECT_EQ(c().program.current->text_view(), "SIN");
}

TEST_F(ProgramMemoryTest, DisplayTextsCarryTheKindPrefix) {
  struct Case {
    char kind;
    const char* text;
    const char* shown;
  } cases[] = {
      {'S', "SIN", "SIN"},
      {'T', "STO 01", "STO 01"},
      {'N', "1.5E-3", "1.5E-3"},
      {'A', "HI", "\"HI"},
      {'@', "HI", "\"\xC3 HI"},
      {'L', "MAIN", "#LBL^ MAIN"},
      {'M', "01", "#LBL 01"},
      {'G', "A", "GTO A"},
      {'X', "IND 05", "XEQ IND 05"},
      {';', " ", "COMMENT LINE "},
      {'C', "LEN", "CONVERSION: LEN"},
      {'F', "3", "CONVERT FROM: 3"},
      {'D', "2", "CONVERT TO: 2"},
      {'Q', "ODD", "ODD"},
  };
  // The lines pile up in one program; each append makes its line the current one, which is where
  // the text is read from. Kinds S, T, N and Q come out with no prefix.
  for (const Case& k : cases) {
    ASSERT_TRUE(append_program_line(c().program, c().st, k.text, k.kind));
    EXPECT_EQ(line_display_text(*c().program.current), k.shown) << k.kind;
  }
}

TEST_F(ProgramMemoryTest, ClearReusesTheArenaBlocks) {
  for (int i = 0; i < 3000; ++i) ASSERT_TRUE(append_program_line(c().program, c().st, "STO 01", 'T'));
  int records = c().program.records.blocks_obtained();
  int texts = c().program.texts.blocks_obtained();
  // The 3,000 lines have to spill into a second block, or the comparison after the refill would
  // prove little about reuse.
  EXPECT_GT(records, 1);
  c().program.name = "MAIN";
  reset_program_memory(c().program, c().st);
  EXPECT_EQ(c().program.count, 0);
  EXPECT_TRUE(c().program.name.empty());
  for (int i = 0; i < 3000; ++i) ASSERT_TRUE(append_program_line(c().program, c().st, "STO 01", 'T'));
  EXPECT_EQ(c().program.records.blocks_obtained(), records);
  EXPECT_EQ(c().program.texts.blocks_obtained(), texts);
}

TEST_F(ProgramMemoryTest, AStoreFailsWhenAllThirtySlotsAreFull) {
  int stored = 0;
  while (append_program_line(c().program, c().st, "X", 'S')) ++stored;
  // The records run out first, since one-character texts leave room in the text arena. The append
  // that fails adds neither to stored nor to the program's count.
  EXPECT_EQ(stored, ARENA_SLOTS * static_cast<int>(RECORDS_PER_BLOCK));
  EXPECT_EQ(c().program.count, stored);
  // A keyed line is refused silently; the program is unchanged.
  go_to_line(c().program, c().st, 5);
  record_line(c(), c(), 'S', "SIN");
  EXPECT_EQ(c().program.count, stored);
}

TEST_F(ProgramMemoryTest, CommentsAreReplacedAndRemoved) {
  three_lines();
  ProgramLine& line = *c().program.first();
  ASSERT_TRUE(set_line_comment(c().program, line, "first"));
  ASSERT_TRUE(set_line_comment(c().program, line, "second"));
  EXPECT_EQ(line.comment_view(), "second");
  ASSERT_TRUE(set_line_comment(c().program, line, ""));
  // Removing a comment leaves a null pointer, not an empty text.
  EXPECT_EQ(line.comment, nullptr);
}

TEST_F(ProgramMemoryTest, JsonListsTheLines) {
  three_lines();
  set_line_comment(c().program, *c().program.last(), "bye");
  c().program.name = "MAIN";
  go_to_line(c().program, c().st, 2);
  // The current number is passed in because it lives in the calculator state, not in program
  // memory. Lines without a comment carry an empty third string.
  EXPECT_EQ(program_json(c().program, c().st.current_line),
            R"({"name":"MAIN","current":2,"count":3,"lines":[["L","MAIN",""],["S","SIN",""],["S","END","bye"]]})");
}

}  // namespace
}  // namespace korvane::testing
