// The conversion table reader: the file format's rules, the tables it
// refuses, and the table it keeps when a new one cannot be read.
#include "storage/conversion_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace korvane {
namespace {

// Reads bytes as a table file into `table`.
bool read(const std::string& bytes, ConversionTable& table) {
  // fmemopen takes a writable buffer, so the const bytes are copied first; the copy has to outlive
  // the stream.
  std::string copy = bytes;
  // fmemopen may refuse a size of 0, so empty input is opened as one byte, the string's
  // terminator, which is read off below to leave the reader at the end of the file.
  std::FILE* f = fmemopen(copy.data(), copy.size() ? copy.size() : 1, "rb");
  if (!f) return false;
  if (copy.empty()) std::fgetc(f);
  bool ok = read_conversion_table(f, table);
  std::fclose(f);
  return ok;
}

// The row is the unit converted from: M to M is 1, M to FT 3.2808, FT to M 0.3048, FT to FT 1.
constexpr const char* M_FT = "2\nM\nFT\n1\n3.2808\n0.3048\n1\n";

// Names are indexed from 0 but units in factor() from 1, so factor(1, 2) belongs to names[0] and
// names[1].
TEST(ConversionTable, ReadsTheCountTheNamesAndTheFactorsRowByRow) {
  ConversionTable t;
  ASSERT_TRUE(read(M_FT, t));
  EXPECT_EQ(t.count, 2);
  EXPECT_EQ(t.names[0], "M");
  EXPECT_EQ(t.names[1], "FT");
  EXPECT_EQ(t.factor(1, 2), 3.2808);
  EXPECT_EQ(t.factor(2, 1), 0.3048);
  EXPECT_EQ(t.factor(2, 2), 1);
}

// Checking the first name and the second factor together catches a line lost or gained on the way.
// If the lone CR ended a line, X would be the second name, FT would read as a factor of 0, and
// factor(1, 2) would be 1 instead of 3.2808.
TEST(ConversionTable, CommentsBlanksAndLineEndsReadAsTheFormatSays) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string name1;
    double factor12;
  } cases[] = {
      {"comments before, between and after",
       "; a\n; b\n;c\n2\n;\nM\n; names done\nFT\n1\n;x\n3.2808\n0.3048\n1\n;end\n", "M", 3.2808},
      {"CR LF line ends", "2\r\nM\r\nFT\r\n1\r\n3.2808\r\n0.3048\r\n1\r\n", "M", 3.2808},
      {"a lone CR is a blank", "2\nM\rX\nFT\n1\n3.2808\r\n0.3048\n1\n", "M", 3.2808},
      {"a long name is cut to 8", "2\nKILOMETERS\nFT\n1\n2\n3\n4\n", "KILOMETE", 2},
      {"a name ends at a blank, a tab or ';'", "2\nKM ; kilometre\nFT\n1\n2\n3\n4\n", "KM", 2},
      {"a name ends at a tab", "2\nKM\tx\nFT\n1\n2\n3\n4\n", "KM", 2},
      {"a name ends at ';'", "2\nKM;x\nFT\n1\n2\n3\n4\n", "KM", 2},
      {"a factor with a comment", "2\nA\nB\n1\n1000 ; per kilo\n3\n4\n", "A", 1000},
      {"blanks, sign and exponent", "2\nA\nB\n1\n  +1.5E3xyz\n3\n4\n", "A", 1500},
      {"a negative exponent", "2\nA\nB\n1\n-2.5e-3\n3\n4\n", "A", -0.0025},
      {"no number gives 0", "2\nA\nB\n1\nabc\n3\n4\n", "A", 0},
      {"inf is no number", "2\nA\nB\n1\ninf\n3\n4\n", "A", 0},
      {"nan is no number", "2\nA\nB\n1\nnan\n3\n4\n", "A", 0},
      {"hexadecimal stops at x", "2\nA\nB\n1\n0x10\n3\n4\n", "A", 0},
      {"E without digits is no exponent", "2\nA\nB\n1\n7E\n3\n4\n", "A", 7},
      {"a count with blanks and a sign", "  +2 units\nA\nB\n1\n2\n3\n4\n", "A", 2},
      {"lines after the last factor are ignored", "2\nA\nB\n1\n2\n3\n4\ngarbage\n99\n", "A", 2},
      {"an empty line is a line", "2\n\nB\n1\n2\n3\n4\n", "", 2},
      {"Ctrl+Z after the table", "2\nA\nB\n1\n2\n3\n4\n\x1A junk", "A", 2},
  };
  for (const Case& k : cases) {
    ConversionTable t;
    ASSERT_TRUE(read(k.bytes, t)) << k.what;
    EXPECT_EQ(t.names[0], k.name1) << k.what;
    EXPECT_EQ(t.factor(1, 2), k.factor12) << k.what;
  }
}

TEST(ConversionTable, ALongLineIsReadInPiecesOfSeventyNine) {
  // 79 characters of a comment, then the rest of that line: the rest is a
  // line of its own and is the count.
  std::string bytes = ";" + std::string(78, 'x') + "2\nA\nB\n1\n2\n3\n4\n";
  ConversionTable t;
  // Were the piece one character longer, the comment would swallow the 2 and A would stand where
  // the count is read.
  ASSERT_TRUE(read(bytes, t));
  EXPECT_EQ(t.count, 2);
  EXPECT_EQ(t.names[1], "B");
}

// The word inf reads as 0 and is accepted above, but 1e999 overflows and is refused. The Ctrl+Z
// literal is split because its hex escape would otherwise take the 2 that follows as a digit.
TEST(ConversionTable, ATableThatIsNotWholeIsRefusedAndTheOldOneKept) {
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"comments only", ";a\n;b\n"},
      {"count 0", "0\nA\n1\n"},
      {"count 10", "10\nA\nB\nC\nD\nE\nF\nG\nH\nI\nJ\n"},
      {"a huge count", "99999999999999999999\nA\n"},
      {"a negative count", "-2\nA\nB\n1\n2\n3\n4\n"},
      {"no count", "units\nA\n"},
      {"too few names", "3\nA\nB\n"},
      {"n = 3 and only eight factors", "3\nA\nB\nC\n1\n2\n3\n4\n5\n6\n7\n8\n"},
      {"an infinite factor", "2\nA\nB\n1\n1e999\n3\n4\n"},
      {"Ctrl+Z inside the table",
       "2\nA\nB\n1\n\x1A"
       "2\n3\n4\n"},
      {"binary data", std::string("\x00\x01\x02\xff\xfe", 5)},
  };
  for (const Case& k : cases) {
    ConversionTable t;
    // A good table goes in first, so that each refusal can be seen to leave it whole. The case
    // with eight factors offers a valid count, all its names and a factor(1, 2) of 2 before it
    // fails, so a reader that stored values as it went would be caught.
    ASSERT_TRUE(read(M_FT, t));
    EXPECT_FALSE(read(k.bytes, t)) << k.what;
    EXPECT_EQ(t.count, 2) << k.what;
    EXPECT_EQ(t.names[1], "FT") << k.what;
    EXPECT_EQ(t.factor(1, 2), 3.2808) << k.what;
  }
}

TEST(ConversionTable, NineUnitsAreTheMost) {
  std::string bytes = "9\n";
  for (int i = 1; i <= 9; ++i) bytes += "U" + std::to_string(i) + "\n";
  for (int i = 1; i <= 81; ++i) bytes += std::to_string(i) + "\n";
  ConversionTable t;
  // Each factor equals its place in the file, (from - 1) * 9 + to: factor(2, 1) opens the second
  // row with 10 and factor(9, 9) is 81.
  ASSERT_TRUE(read(bytes, t));
  EXPECT_EQ(t.count, 9);
  EXPECT_EQ(t.names[8], "U9");
  EXPECT_EQ(t.factor(9, 9), 81);
  EXPECT_EQ(t.factor(2, 1), 10);
}

}  // namespace
}  // namespace korvane
