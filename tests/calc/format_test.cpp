// Tests of the number formatter: FIX/SCI/ENG texts, grouping, display texts, base texts.
#include "machine/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace korvane {
namespace {

constexpr FormatMarks DOT{true, false};
constexpr FormatMarks DOT_GROUPED{true, true};
constexpr FormatMarks COMMA{false, false};
constexpr FormatMarks COMMA_GROUPED{false, true};

constexpr DisplayFormat FIX = DisplayFormat::Fix;
constexpr DisplayFormat SCI = DisplayFormat::Sci;
constexpr DisplayFormat ENG = DisplayFormat::Eng;

struct FormatCase {
  double value;
  int digits;
  DisplayFormat format;
  FormatMarks marks;
  std::string expected;
};

std::string describe(const FormatCase& c) {
  static constexpr const char* NAMES[] = {"ENG", "FIX", "SCI"};
  return std::string(NAMES[static_cast<int>(c.format)]) + " " + std::to_string(c.digits) + " of " +
         std::to_string(c.value) + (c.marks.point_is_dot ? " dot" : " comma") + (c.marks.grouping ? " grouped" : "");
}

// Blanks to the display width.
std::string padded(const std::string& text) { return text + std::string(DISPLAY_TEXT_WIDTH - text.size(), ' '); }

TEST(FormatNumber, Table) {
  const std::vector<FormatCase> cases = {
      // FIX, with the switch to SCI below half a unit of the last digit and above 12 digits.
      {1.5, 4, FIX, DOT, "1.5000"},
      {2.0, 4, FIX, DOT, "2.0000"},
      {0.007, 2, FIX, DOT, "0.01"},
      {0.005, 2, FIX, DOT, "0.01"},  // exactly the smallest FIX 2 shows
      {0.004, 2, FIX, DOT, "4.00E-03"},
      {0.0005, 3, FIX, DOT, "0.001"},
      {0.00049, 3, FIX, DOT, "4.900E-04"},
      {0.5, 0, FIX, DOT, "1"},
      {0.3, 0, FIX, DOT, "3E-01"},
      {12.5, 0, FIX, DOT, "13"},
      // 11.5 / 10 is the double just below 1.15, so the half is lost: 11, not 12.
      {11.5, 0, FIX, DOT, "11"},
      {1E12, 2, FIX, DOT, "1.00E+12"},
      {999999999999.0, 2, FIX, DOT, "999999999999.00"},
      {999999999999.5, 0, FIX, DOT, "1E+12"},
      {9.9999, 2, FIX, DOT, "10.00"},  // the carry adds an integer digit
      {2.0 / 3.0, 9, FIX, DOT, "0.666666667"},
      {1E-5, 9, FIX, DOT, "0.000010000"},
      {0.1, 15, FIX, DOT, "0.100000000000000"},
      {1234.5678, 4, FIX, DOT, "1234.5678"},  // no grouping marks here
      {100.0, 0, FIX, DOT_GROUPED, "100."},
      {-1.5, 2, FIX, DOT, "-1.50"},
      {1.5, 4, FIX, COMMA, "1,5000"},
      {-1234.5678, 2, FIX, COMMA_GROUPED, "-1234,57"},
      // Digits after the 15th significant one are zeros.
      {123456789012.3456, 4, FIX, DOT, "123456789012.3460"},
      {1234.5, 15, FIX, DOT, "1234.500000000000000"},
      {1.0 / 3.0, 15, SCI, DOT, "3.333333333333330E-01"},
      {123456.0, 15, ENG, DOT, "123.4560000000000E+03"},
      // Zero.
      {0.0, 4, FIX, DOT, "0.0"},
      {-0.0, 2, FIX, DOT, "0.0"},
      {0.0, 3, SCI, DOT, "0.0"},
      {0.0, 0, FIX, DOT, "0"},
      {0.0, 0, ENG, DOT, "0"},
      {0.0, 0, FIX, DOT_GROUPED, "0."},
      {0.0, 0, FIX, COMMA_GROUPED, "0,"},
      {0.0, 2, FIX, COMMA, "0,0"},
      // SCI.
      {9.99, 1, SCI, DOT, "1.0E+01"},
      {1.5, 3, SCI, DOT, "1.500E+00"},
      {12.0, 2, SCI, DOT, "1.20E+01"},
      {1.0, 0, SCI, DOT, "1E+00"},
      {9.5, 0, SCI, DOT, "1E+01"},
      {1.0, 0, SCI, DOT_GROUPED, "1.E+00"},
      {-123.456, 3, SCI, DOT, "-1.235E+02"},
      {1234.0, 2, SCI, COMMA, "1,23E+03"},
      {1E100, 3, SCI, DOT, "1.000E+100"},
      {1E-99, 1, SCI, DOT, "1.0E-99"},
      {1E-100, 2, SCI, DOT, "1.00E-100"},
      {1.5E-200, 3, SCI, DOT, "1.500E-200"},
      {std::numeric_limits<double>::denorm_min(), 3, SCI, DOT, "4.941E-324"},
      {std::numeric_limits<double>::max(), 4, SCI, DOT, "1.7977E+308"},
      // ENG: one to three lead digits and an exponent divisible by three.
      {123456.0, 3, ENG, DOT, "123.5E+03"},
      {0.001234, 2, ENG, DOT, "1.23E-03"},
      {0.05, 2, ENG, DOT, "50.0E-03"},
      {-0.05, 2, ENG, DOT, "-50.0E-03"},
      {123.0, 2, ENG, DOT, "123.E+00"},
      {999.9, 2, ENG, DOT, "1.00E+03"},  // the carry moves to the next group
      {100.0, 0, ENG, DOT, "100E+00"},
      {100.0, 0, ENG, DOT_GROUPED, "100.E+00"},
      {1000.0, 0, ENG, DOT, "1E+03"},
      // The lead digits are filled with zeros after the last digit, with no point.
      {123456.0, 1, ENG, DOT, "120E+03"},
      {1E-100, 2, ENG, DOT, "100.E-102"},
      {std::numeric_limits<double>::max(), 3, ENG, DOT, "179.8E+306"},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(describe(c));
    EXPECT_EQ(format_number(c.value, c.digits, c.format, c.marks), c.expected);
  }
}

TEST(FormatNumber, DigitCountOutsideRangeIsClamped) {
  EXPECT_EQ(format_number(1.5, 20, FIX, DOT), format_number(1.5, 15, FIX, DOT));
  EXPECT_EQ(format_number(1.5, -3, FIX, DOT), "2");
}

TEST(FormatNumber, NonFiniteIsWrittenAsZero) {
  EXPECT_EQ(format_number(std::numeric_limits<double>::infinity(), 4, FIX, DOT), "0.0");
  EXPECT_EQ(format_number(-std::numeric_limits<double>::infinity(), 2, SCI, DOT), "0.0");
  EXPECT_EQ(format_number(std::nan(""), 0, ENG, DOT_GROUPED), "0.");
}

TEST(GroupDigits, Table) {
  struct Case {
    std::string text;
    FormatMarks marks;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"1234.5678", DOT_GROUPED, "1,234.5678"},
      {"1234,5678", COMMA_GROUPED, "1.234,5678"},
      {"123.45", DOT_GROUPED, "123.45"},
      {"-123.4", DOT_GROUPED, "-123.4"},
      {"-1234.5", DOT_GROUPED, "-1,234.5"},
      {"1000.", DOT_GROUPED, "1,000."},
      {"1234567.0", DOT_GROUPED, "1,234,567.0"},
      {"999999999999.00", DOT_GROUPED, "999,999,999,999.00"},
      {"-123456789012,5", COMMA_GROUPED, "-123.456.789.012,5"},
      {"1234", DOT_GROUPED, "1234"},        // no radix mark
      {"1234.5", COMMA_GROUPED, "1234.5"},  // '.' is not the radix mark here
      {"1.234E+05", DOT_GROUPED, "1.234E+05"},
      {"123.5E+03", DOT_GROUPED, "123.5E+03"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string text = c.text;
    group_digits(text, c.marks);
    EXPECT_EQ(text, c.expected);
  }
}

TEST(PrepareDisplayText, Table) {
  struct Case {
    std::string formatted;
    int digits;
    bool grouping;
    std::string expected;  // before padding to the display width
  };
  const std::vector<Case> cases = {
      {"1.5000", 4, false, "1.5"},
      {"2.0000", 4, false, "2.0"},
      {"1,5000", 4, false, "1,5"},
      {"10.00", 2, false, "10.0"},
      {"0.000010000", 9, false, "0.00001"},
      {"1,234.5000", 4, true, "1,234.5"},
      {"0.0", 4, false, "0.0"},
      {"0", 0, false, "0"},
      {"0.", 0, true, "0."},
      {"100", 0, false, "100"},  // integers in FIX 0 keep their zeros
      {"100.", 0, true, "100."},
      {"1.20E+01", 2, false, "1.20E+01"},  // only trailing zeros go
      {"1.0E+10", 1, false, "1.0E+10"},
      {"1E+00", 0, false, "1E+00"},
      {"1.000E+100", 3, false, "1.000E+100"},
      {"1.00E-100", 2, false, "1.00E-100"},
      // An exponent zero ends the scan: no zero of the exponent is lost.
      {"1.500E+00", 3, false, "1.500E+00"},
      {"100.E+00", 0, true, "100.E+00"},
      {"1000", 1, false, "100"},  // the first three characters are never stripped
      // Longer than the line: stripped, then cut.
      {"123456789012.345000000000000", 15, false, "123456789012.345"},
      {"-123456789012.3456789012345678", 15, false, "-123456789012.345678901234"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formatted);
    EXPECT_EQ(prepare_display_text(c.formatted, c.digits, c.grouping), padded(c.expected));
  }
}

TEST(DisplayTextDecimal, Table) {
  const std::vector<FormatCase> cases = {
      {1.5, 4, FIX, DOT, "1.5"},
      {2.0, 4, FIX, DOT, "2.0"},
      {1234.5678, 4, FIX, DOT_GROUPED, "1,234.5678"},
      {1234.5678, 4, FIX, COMMA_GROUPED, "1.234,5678"},
      {1234.5678, 4, FIX, DOT, "1234.5678"},
      {-1234.5, 2, FIX, DOT_GROUPED, "-1,234.5"},
      {9.9999, 2, FIX, DOT, "10.0"},
      {2.0 / 3.0, 9, FIX, DOT, "0.666666667"},
      {1E-5, 9, FIX, DOT, "0.00001"},
      {0.0, 4, FIX, DOT, "0.0"},
      {0.0, 0, FIX, DOT, "0"},
      {0.0, 0, FIX, DOT_GROUPED, "0."},
      {1000.0, 0, FIX, DOT, "1000"},
      {1000.0, 0, FIX, DOT_GROUPED, "1,000."},
      {1.5, 3, SCI, DOT, "1.500E+00"},
      {100.0, 0, ENG, DOT_GROUPED, "100.E+00"},
      {1E100, 3, SCI, DOT, "1.000E+100"},
      {123456789012.3456, 4, FIX, DOT, "123456789012.346"},
      {999999999999.0, 2, FIX, DOT_GROUPED, "999,999,999,999.0"},
      // Grouped to exactly 27 characters it stays grouped; past 27 it is not grouped.
      {123456789.0, 15, FIX, DOT_GROUPED, "123,456,789.0"},
      {1234567890.0, 15, FIX, DOT_GROUPED, "1234567890.0"},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(describe(c));
    EXPECT_EQ(display_text_decimal(c.value, c.digits, c.format, c.marks), padded(c.expected));
  }
}

TEST(BaseText, Table) {
  struct Case {
    double value;
    int base;
    std::optional<std::string> expected;
  };
  const std::vector<Case> cases = {
      {0.0, 2, "0"},
      {0.0, 8, "0"},
      {0.0, 16, "0"},
      {5.0, 2, "101"},
      {8.0, 8, "10"},
      {48879.0, 16, "BEEF"},
      {255.9, 16, "FF"},  // the integer part is shown
      {-0.5, 16, "0"},
      {-1.5, 16, "7FFFFFFE"},
      // Negative values: ones' complement within 31 bits (OCT, HEX) or 27 bits (BIN).
      {-1.0, 16, "7FFFFFFE"},
      {-1.0, 8, "17777777776"},
      {-1.0, 2, "111111111111111111111111110"},
      // HEX and OCT limits.
      {2147483647.0, 16, "7FFFFFFF"},
      {2147483647.0, 8, "17777777777"},
      {-2147483647.0, 16, "0"},
      {2147483648.0, 16, std::nullopt},
      {2147483647.5, 16, std::nullopt},  // above the range before truncation
      {-2147483648.0, 16, std::nullopt},
      {-2147483648.0, 8, std::nullopt},
      {-2147483648.5, 16, std::nullopt},
      // BIN limits.
      {134217726.0, 2, "111111111111111111111111110"},
      {134217727.0, 2, std::nullopt},
      {-134217727.0, 2, "0"},
      {-134217728.0, 2, std::nullopt},
      {134217727.0, 16, "7FFFFFF"},
      // Not a value or not a base.
      {std::nan(""), 16, std::nullopt},
      {std::numeric_limits<double>::infinity(), 2, std::nullopt},
      {5.0, 10, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " in base " + std::to_string(c.base));
    EXPECT_EQ(base_text(c.value, c.base), c.expected);
  }
}

TEST(BaseDisplayText, LastDigitIsThe27thCharacter) {
  EXPECT_EQ(base_display_text("101"), std::string(24, ' ') + "101");
  EXPECT_EQ(base_display_text("7FFFFFFE"), std::string(19, ' ') + "7FFFFFFE");
  const std::string widest(27, '1');  // the longest BIN text
  EXPECT_EQ(base_display_text(widest), widest);
  EXPECT_EQ(base_display_text("9" + widest), widest);  // a longer text keeps its last digits
}

}  // namespace
}  // namespace korvane
