// The text model: line ends kept, the two edits, and positions that follow them.
#include <gtest/gtest.h>

#include "tools/zento/text.h"

namespace korvane::zento {
namespace {

TEST(ZentoText, BytesComeBackAsTheyWere) {
  // The string with a NUL needs its explicit length 4; without it the constructor would stop at
  // the NUL and only "x" would be tested.
  for (std::string bytes :
       {std::string(""), std::string("a"), std::string("a\n"), std::string("a\r\nb\r\n"), std::string("a\r\nb\nc"),
        std::string("\r\r\n\n\r"), std::string("x\0y\n", 4), std::string("\n\n\n")}) {
    EXPECT_EQ(Text(split_lines(bytes)).bytes(), bytes);
  }
}

TEST(ZentoText, LinesAndTheirEnds) {
  Piece lines = split_lines("a\r\nb\nc\r");
  // Stops the test here on a wrong count, since the checks below index three lines.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], (Line{"a", LineEnd::CrLf}));
  EXPECT_EQ(lines[1], (Line{"b", LineEnd::Lf}));
  EXPECT_EQ(lines[2], (Line{"c\r", LineEnd::None})) << "a lone CR is part of the line";
}

TEST(ZentoText, InsertAndEraseMoveTheAnchorsBehind) {
  Text text(split_lines("abc\ndef"));
  Position before{0, 1}, after{0, 2}, below{1, 1};
  text.follow(&before), text.follow(&after), text.follow(&below);
  // The piece has two lines, so the end lies one row down, at the length of its last line, "YZ":
  // {1, 2}. An anchor exactly at the insertion point moves there too, one before it stays, and one
  // on a later row keeps its column.
  Position end = text.insert({0, 2}, split_lines("X\r\nYZ"));
  EXPECT_EQ(text.bytes(), "abX\r\nYZc\ndef");
  EXPECT_EQ(end, (Position{1, 2}));
  EXPECT_EQ(before, (Position{0, 1}));
  EXPECT_EQ(after, (Position{1, 2}));
  EXPECT_EQ(below, (Position{2, 1}));
  // The removed piece keeps its CR LF, so it could be inserted again unchanged.
  Piece removed = text.erase({0, 2}, {1, 2});
  EXPECT_EQ(join_lines(removed), "X\r\nYZ");
  EXPECT_EQ(text.bytes(), "abc\ndef");
  EXPECT_EQ(after, (Position{0, 2}));
  EXPECT_EQ(below, (Position{1, 1}));
}

TEST(ZentoText, AnAnchorInsideAnErasedRunGoesToItsStart) {
  Text text(split_lines("abcdef"));
  Position inside{0, 3};
  text.follow(&inside);
  // The end is exclusive: columns 1 to 4, "bcde", go, and the anchor at 3 falls back to 1.
  text.erase({0, 1}, {0, 5});
  EXPECT_EQ(inside, (Position{0, 1}));
  EXPECT_EQ(text.bytes(), "af");
}

}  // namespace
}  // namespace korvane::zento
