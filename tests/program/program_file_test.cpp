// Program files: every rule of the reader, the writer's byte-for-byte output,
// crash-safe saving, and files no reader should trust.
#include "storage/program_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <random>

#include "app/calculator.h"
#include "machine/program_memory.h"
#include "program/program_fixture.h"

namespace korvane::testing {
namespace {

// Pushes raw bytes through the real file path and then looks at the lines that came out. T.PGM is
// rewritten by each load, so one test can load several files in turn.
class ProgramFileTest : public ProgramFixture {
 protected:
  bool load(const std::string& bytes) {
    write_file("T.PGM", bytes);
    std::FILE* f = open_program_file(c(), c(), ".PGM", c().dirs->program, "T");
    if (!f) return false;
    // The old lines go only once the file is open: a failed open returns above and leaves the
    // program in memory as it was.
    reset_program_memory(c().program, c().st);
    return load_program_file(c(), c(), f);
  }
  // Counts from 1 by following the links, with no check of its own, so n must lie between 1 and
  // the program's count.
  const ProgramLine& line(int n) {
    const ProgramLine* l = c().program.first();
    for (int i = 1; i < n; ++i) l = l->next;
    return *l;
  }
};

TEST_F(ProgramFileTest, ReadsEachLineForm) {
  // Blanks before a comment belong to the text only for kind A: AHELLO keeps its three, SHELLO
  // loses them, and the tab after STO 01 goes too. A caret turns into byte 0x18, but in A^^ the
  // second one stays a caret.
  ASSERT_TRUE(
      load("LMAIN\r\nTSTO 01\t;keep it\r\n;a remark  \r\nAHI  \r\nAHELLO   ;c\r\n"
           "SHELLO   ;c\nSY^X\nA^^\n;   \nSEND\r\n"));
  struct Case {
    int n;
    char kind;
    std::string text, comment;
  } cases[] = {
      {1, 'L', "MAIN", ""},      {2, 'T', "STO 01", "keep it"}, {3, ';', " ", "a remark"}, {4, 'A', "HI  ", ""},
      {5, 'A', "HELLO   ", "c"}, {6, 'S', "HELLO", "c"},        {7, 'S', "Y\x18X", ""},    {8, 'A', "\x18^", ""},
      {9, ';', " ", ""},         {10, 'S', "END", ""},
  };
  ASSERT_EQ(c().program.count, 10);
  for (const Case& k : cases) {
    EXPECT_EQ(line(k.n).kind, k.kind) << k.n;
    EXPECT_EQ(line(k.n).text_view(), k.text) << k.n;
    EXPECT_EQ(line(k.n).comment_view(), k.comment) << k.n;
  }
  EXPECT_EQ(c().st.current_line, 1);
  EXPECT_FALSE(c().flag(flag::PROGRAM_MODIFIED));
}

TEST_F(ProgramFileTest, AddsTheEndLineWhenMissing) {
  ASSERT_TRUE(load("LMAIN\nSSIN"));
  ASSERT_EQ(c().program.count, 3);
  EXPECT_EQ(line(3).text_view(), "END");
  EXPECT_EQ(line(3).comment_view(), "END Statement added by the Program Editor");
  ASSERT_TRUE(load(""));
  EXPECT_EQ(c().program.count, 1);
  ASSERT_TRUE(load("AEND\n"));  // END of any kind ends the program
  EXPECT_EQ(c().program.count, 1);
}

TEST_F(ProgramFileTest, SkipsEmptyLines) {
  ASSERT_TRUE(load("LMAIN\r\n\r\n\nSEND\r\n"));
  EXPECT_EQ(c().program.count, 2);
}

TEST_F(ProgramFileTest, TwentySixCharactersBeforeTheCommentAreTheLimit) {
  // The line end takes one of the 26 places: 25 characters and a newline just fit, as do 26
  // characters before a semicolon, while 27 there fail the load.
  std::string part25 = "T" + std::string(24, 'X');  // 25 characters and a line end
  ASSERT_TRUE(load(part25 + "\nSEND\n"));
  ASSERT_TRUE(load(part25 + "X;comment\nSEND\n"));
  keys("n");  // acknowledges "Line too long!"
  EXPECT_FALSE(load(part25 + "XX;comment\nSEND\n"));
  EXPECT_EQ(c().program.count, 0);
  EXPECT_TRUE(c().program.name.empty());
}

TEST_F(ProgramFileTest, SavesByteForByteAndLoadsTheSame) {
  // The tab marks where the text stops, so the two blanks after HI survive the trip. A remark with
  // nothing in it is written as a semicolon and one blank.
  const std::string file =
      "LMAIN\r\nM01\r\nTSTO IND 05\r\nN1.5E-3\r\nAHI  \t;two blanks\r\n@ X\r\nSY\x18X\r\n;a remark\r\n; \r\n"
      "GA\r\nXMAIN\r\nSEND\t;bye\r\n";
  ASSERT_TRUE(load(file));
  c().program.name = "T";
  ASSERT_TRUE(save_program_file(c(), c()));
  // The file is named after the label MAIN, not after the program name T set above.
  EXPECT_EQ(read_file("MAIN.PGM"), file);
  EXPECT_EQ(c().program.shown_label, "MAIN");
  ASSERT_TRUE(load(read_file("MAIN.PGM")));
  ASSERT_TRUE(save_program_file(c(), c()));
  EXPECT_EQ(read_file("MAIN.PGM"), file);
}

TEST_F(ProgramFileTest, TheSampleFileRoundTrips) {
  std::ifstream in(std::string(KORVANE_TEST_DATA) + "/../program/data/ROUND.PGM", std::ios::binary);
  const std::string file{std::istreambuf_iterator<char>(in), {}};
  // A stream that failed to open reads as an empty string, so a missing sample stops the test
  // here.
  ASSERT_FALSE(file.empty());
  ASSERT_TRUE(load(file));
  EXPECT_EQ(c().program.count, 16);
  ASSERT_TRUE(save_program_file(c(), c()));
  EXPECT_EQ(read_file("ROUND.PGM"), file);
}

TEST_F(ProgramFileTest, TheAddedEndIsSavedWithItsComment) {
  ASSERT_TRUE(load("LMAIN"));
  ASSERT_TRUE(save_program_file(c(), c()));
  EXPECT_EQ(read_file("MAIN.PGM"), "LMAIN\r\nSEND\t;END Statement added by the Program Editor\r\n");
}

TEST_F(ProgramFileTest, AFailedSaveLeavesTheOldFileWhole) {
  write_file("MAIN.PGM", "LMAIN\r\nSOLD\r\nSEND\r\n");
  ASSERT_TRUE(load("LMAIN\nSNEW\nSEND\n"));
  c().dirs.edit().program = path("missing/");
  keys("{BSpace}");
  EXPECT_FALSE(save_program_file(c(), c()));
  c().dirs.edit().program = dir_ + "/";
  chmod(dir_.c_str(), 0500);  // no temporary can be made beside the file
  keys("{BSpace}");
  bool saved = save_program_file(c(), c());
  // The rights come back before the checks, so that TearDown can empty the directory even when one
  // of them fails.
  chmod(dir_.c_str(), 0700);
  // Permission bits do not hold root back, so its save may go through and replace the old content;
  // other users must see it fail.
  if (geteuid() != 0) {
    EXPECT_FALSE(saved);
  }
  if (!saved) {
    EXPECT_EQ(read_file("MAIN.PGM"), "LMAIN\r\nSOLD\r\nSEND\r\n");
  }
  EXPECT_FALSE(c().flag(flag::PROGRAM_MODIFIED));
}

TEST_F(ProgramFileTest, ALabelNamingAnotherDirectoryIsNotWritten) {
  ASSERT_TRUE(load("L../X\nSEND\n"));
  keys("{BSpace}");
  EXPECT_FALSE(save_program_file(c(), c()));
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/../X.PGM"));
  EXPECT_EQ(c().st.message_text, "NONEXISTENT! ");
}

TEST_F(ProgramFileTest, FindsTheFileWithoutRegardToCase) {
  write_file("main.pgm", "LMAIN\nSEND\n");
  std::FILE* f = open_program_file(c(), c(), ".PGM", c().dirs->program, "MAIN");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  reset_program_memory(c().program, c().st);
  std::FILE* g = open_program_file(c(), c(), ".PGM", c().dirs->program, "main");
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(load_program_file(c(), c(), g));
  c().program.name = "main";
  ASSERT_TRUE(save_program_file(c(), c()));  // replaces main.pgm, makes no second file
  // The carriage returns show that the save wrote this file, which was created with bare newlines.
  EXPECT_EQ(read_file("main.pgm"), "LMAIN\r\nSEND\r\n");
  EXPECT_FALSE(std::filesystem::exists(path("MAIN.PGM")));
}

TEST_F(ProgramFileTest, AMissingFileSaysNonexistent) {
  keys("{BSpace}");
  EXPECT_EQ(open_program_file(c(), c(), ".PGM", c().dirs->program, "NONE"), nullptr);
  EXPECT_EQ(c().st.message_text, "NONEXISTENT! ");
}

TEST_F(ProgramFileTest, GarbageNeverCrashes) {
  std::mt19937 random(5);
  // The length is given because a plain literal would end at its first NUL; 11 takes in the ten
  // bytes written out and the literal's closing NUL.
  std::string nul_file("L\0A\nS\0\0\n\0\n", 11);
  std::string long_line = "A" + std::string(5000, ';') + "\n";
  std::string labels;
  for (int i = 0; i < 5000; ++i) labels += "LL" + std::to_string(i) + "\r\n";
  for (const std::string& bytes : {nul_file, long_line, labels, std::string(200, '\r')}) {
    keys(std::string(20, 'n'));
    load(bytes);
    // The 5,000 labels and the END added after them make 5,001.
    EXPECT_LE(c().program.count, 5001);
  }
  // The seed is fixed, so the same 50 files of 0 to 2,999 bytes come up again; the forced
  // newlines, about one byte in seven, break them into short lines.
  for (int round = 0; round < 50; ++round) {
    std::string bytes(static_cast<size_t>(random() % 3000), '\0');
    for (char& ch : bytes) ch = static_cast<char>(random() % 7 == 0 ? '\n' : random());
    keys(std::string(20, 'n'));
    if (load(bytes)) {
      EXPECT_EQ(c().program.last()->text_view(), "END");
    }
  }
}

}  // namespace
}  // namespace korvane::testing
