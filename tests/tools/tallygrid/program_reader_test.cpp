// Tests of reading a program file: pieces of at most 79 characters, line ends,
// comments, and the status of a whole read.
#include "tools/tallygrid/program_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace tallygrid {
namespace {

std::vector<std::string> pieces_of(PieceReader reader) {
  std::vector<std::string> pieces;
  std::string piece;
  while (reader.next(piece)) pieces.push_back(piece);
  return pieces;
}

std::vector<std::string> pieces_of(std::string_view text) {
  return pieces_of(PieceReader::over_text(text));
}

TEST(PieceReaderTest, CrLfReadsAsOneLineEnd) {
  EXPECT_EQ(pieces_of("LMAIN\r\nSSIN\nSEND"),
            (std::vector<std::string>{"LMAIN\n", "SSIN\n", "SEND"}));
  // A CR that no LF follows is an ordinary character.
  EXPECT_EQ(pieces_of("SA\rB\r\n"), (std::vector<std::string>{"SA\rB\n"}));
}

TEST(PieceReaderTest, LongLinesContinueAsFurtherPieces) {
  const std::string fits(78, 'A');  // with its line end exactly 79 characters
  EXPECT_EQ(pieces_of(fits + "\r\n"), (std::vector<std::string>{fits + "\n"}));

  const std::string longer(100, 'B');
  EXPECT_EQ(pieces_of(longer + "\r\n"),
            (std::vector<std::string>{std::string(79, 'B'), std::string(21, 'B') + "\n"}));

  const std::string no_line_ends(200, 'C');
  const std::vector<std::string> pieces = pieces_of(no_line_ends);
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[2], std::string(42, 'C'));
}

TEST(PieceReaderTest, KeepsNulBytesAndLineEndsAcrossRefills) {
  const std::string text("S\0X\r\nSY\r\n", 9);
  std::size_t offset = 0;
  // One byte per read: a CR and its LF arrive in different reads.
  PieceReader reader([&](char* buffer, std::size_t) -> std::ptrdiff_t {
    if (offset == text.size()) return 0;
    buffer[0] = text[offset++];
    return 1;
  });
  EXPECT_EQ(pieces_of(std::move(reader)),
            (std::vector<std::string>{std::string("S\0X\n", 4), "SY\n"}));
}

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
