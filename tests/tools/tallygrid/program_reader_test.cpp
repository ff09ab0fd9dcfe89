// Tests of reading a program file: comments, and the status of a whole read.
// The pieces themselves are the shared reader's (tests/text).
#include "tools/tallygrid/program_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace tallygrid {
namespace {

TEST(ProgramLineTest, CutsCommentsAndSkipsCommentLines) {
  EXPECT_EQ(program_line(";a comment\n"), std::nullopt);
  EXPECT_EQ(program_line("\n"), std::nullopt);
  EXPECT_EQ(program_line("SSIN\n"), "SSIN");
  EXPECT_EQ(program_line("SSIN\t;sine\n"), "SSIN");
  EXPECT_EQ(program_line("SSIN ;sine\n"), "SSIN ");
  // The instruction keeps its last character when the ';' follows it directly.
  EXPECT_EQ(program_line("SSIN;sine\n"), "SSIN");
  EXPECT_EQ(program_line("AHI\tTHERE\n"), "AHI");
  EXPECT_EQ(program_line("SX;a\tb\n"), "SX");
  EXPECT_EQ(program_line("SEND"), "SEND");
}

TEST(ReadProgramTest, ReportsEachStatus) {
  struct Case {
    std::string text;
    ReadStatus status;
    int lines;
  };
  std::string many_labels = "LMAIN\n";
  for (int label = 1; label <= 120; ++label) many_labels += "LL" + std::to_string(label) + "\n";
  const Case cases[] = {
      {";title\r\nLMAIN\r\nSSIN\r\nSEND\r\n", ReadStatus::COMPLETE, 3},
      {";only a comment\r\n", ReadStatus::COMPLETE, 0},
      {"", ReadStatus::COMPLETE, 0},
      {"SSIN\r\nLMAIN\r\n", ReadStatus::NOT_A_LABEL, 1},
      // Line 100 would be the 100th label.
      {many_labels, ReadStatus::TABLE_FULL, 100},
  };
  for (const Case& c : cases) {
    PieceReader reader = PieceReader::over_text(c.text);
    Collector collector;
    EXPECT_EQ(read_program(reader, collector), c.status) << c.text;
    EXPECT_EQ(collector.result().line_count, c.lines) << c.text;
  }
}

TEST(ReadProgramTest, ReadErrorIsNotCompletion) {
  bool first = true;
  PieceReader reader([&](char* buffer, std::size_t) -> std::ptrdiff_t {
    if (!first) return -1;
    first = false;
    std::memcpy(buffer, "LMAIN\n", 6);
    return 6;
  });
  Collector collector;
  EXPECT_EQ(read_program(reader, collector), ReadStatus::READ_ERROR);
}

}  // namespace
}  // namespace tallygrid
