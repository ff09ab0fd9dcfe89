// The DOS text reader: pieces of at most a limit of characters, CR LF as one
// line end, Ctrl+Z as text or as the end, read errors; and the line reader.
#include "text/piece_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace korvane {
namespace {

std::vector<std::string> pieces_of(PieceReader reader) {
  std::vector<std::string> pieces;
  std::string piece;
  while (reader.next(piece)) pieces.push_back(piece);
  return pieces;
}

std::vector<std::string> pieces_of(std::string_view text, PieceRules rules = {}) {
  return pieces_of(PieceReader::over_text(text, rules));
}

TEST(PieceReaderTest, CrLfReadsAsOneLineEnd) {
  EXPECT_EQ(pieces_of("LMAIN\r\nSSIN\nSEND"), (std::vector<std::string>{"LMAIN\n", "SSIN\n", "SEND"}));
  // A CR that no LF follows is an ordinary character.
  EXPECT_EQ(pieces_of("SA\rB\r\n"), (std::vector<std::string>{"SA\rB\n"}));
}

TEST(PieceReaderTest, LongLinesContinueAsFurtherPieces) {
  const std::string fits(78, 'A');  // with its line end exactly 79 characters
  EXPECT_EQ(pieces_of(fits + "\r\n"), (std::vector<std::string>{fits + "\n"}));

  const std::string longer(100, 'B');
  EXPECT_EQ(pieces_of(longer + "\r\n"), (std::vector<std::string>{std::string(79, 'B'), std::string(21, 'B') + "\n"}));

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
  EXPECT_EQ(pieces_of(std::move(reader)), (std::vector<std::string>{std::string("S\0X\n", 4), "SY\n"}));
}

TEST(PieceReaderTest, CtrlZIsTextOrTheEndAsTheFormatSays) {
  const std::string text =
      "SA\x1A"
      "B\nSC\n";
  EXPECT_EQ(pieces_of(text), (std::vector<std::string>{"SA\x1A"
                                                       "B\n",
                                                       "SC\n"}));
  EXPECT_EQ(pieces_of(text, {.ctrl_z = CtrlZ::EndsText}), (std::vector<std::string>{"SA"}));
  EXPECT_EQ(pieces_of("\x1ASA\n", {.ctrl_z = CtrlZ::EndsText}), (std::vector<std::string>{}));
}

TEST(PieceReaderTest, TheLimitIsTheCallers) {
  EXPECT_EQ(pieces_of("ABCDE\r\n", {.limit = 2}), (std::vector<std::string>{"AB", "CD", "E\n"}));
}

TEST(PieceReaderTest, AnOpenFileIsReadFromWhereItStands) {
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  std::fputs("skip\nLMAIN\r\nSEND", f);
  std::rewind(f);
  char skipped[6];
  ASSERT_NE(std::fgets(skipped, sizeof skipped, f), nullptr);
  EXPECT_EQ(pieces_of(PieceReader(f)), (std::vector<std::string>{"LMAIN\n", "SEND"}));
  std::fclose(f);
}

// A read error ends the reading; the piece it cut short is not handed out.
TEST(PieceReaderTest, AReadErrorFailsAndDropsTheCutPiece) {
  int reads = 0;
  PieceReader reader([&](char* buffer, size_t) -> std::ptrdiff_t {
    if (reads++ > 0) return -1;
    std::memcpy(buffer, "LMAIN\nSEN", 10);
    return 10;
  });
  std::string piece;
  ASSERT_TRUE(reader.next(piece));
  EXPECT_EQ(piece, "LMAIN\n");
  EXPECT_FALSE(reader.next(piece));
  EXPECT_TRUE(reader.failed());
  EXPECT_FALSE(reader.next(piece));
}

TEST(LineReaderTest, LinesWithoutTheirEndsUpToCtrlZ) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"A\r\nB\nC", {"A", "B", "C"}},
      {"A\n\nB\n", {"A", "", "B"}},
      {"A\rB\r\n", {"A\rB"}},
      {std::string("A\0B\n", 4), {std::string("A\0B", 3)}},
      {"A\nB\x1A"
       "C\n",
       {"A", "B"}},
      {"\x1A"
       "A\n",
       {}},
      {"", {}},
      // Read 79 characters at a time, line end included: a longer line is
      // read as several lines.
      {std::string(78, 'x') + "\r\n" + std::string(100, 'y'),
       {std::string(78, 'x'), std::string(79, 'y'), std::string(21, 'y')}},
  };
  for (const Case& c : cases) {
    LineReader reader(c.text);
    std::vector<std::string> lines;
    for (std::string line; reader.next(line);) lines.push_back(line);
    EXPECT_EQ(lines, c.lines) << c.text;
  }
}

}  // namespace
}  // namespace korvane
