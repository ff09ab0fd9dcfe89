// The calculator's one number formatter: FIX, SCI and ENG texts of a number,
// digit grouping, the display-line text of X, and the BIN, OCT and HEX texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "machine/state.h"

namespace korvane {

// The display format; the numbers are the ones the calculator state stores.
enum class DisplayFormat : uint8_t { Eng = 0, Fix = 1, Sci = 2 };

// The two display flags that change how a number is written.
struct FormatMarks {
  bool point_is_dot;  // flag 28: the radix mark is '.' when set, ',' when clear
  bool grouping;      // flag 29: digit grouping
};

// The marks and the format the state's flags and display fields give.
inline FormatMarks format_marks(const CalcState& st) {
  return {st.flags[flag::RADIX_DOT] != 0, st.flags[flag::GROUPING] != 0};
}
inline DisplayFormat display_format(const CalcState& st) { return static_cast<DisplayFormat>(st.display_format); }

// Width of the display line text that show_x draws.
inline constexpr std::size_t DISPLAY_TEXT_WIDTH = 26;

// The radix mark of the marks, and the grouping mark (always the other one).
char radix_mark(FormatMarks marks);
char grouping_mark(FormatMarks marks);

// x written with `digits` (0 to 15) digits in format f. FIX switches to SCI for
// a number too large or too small to show; digits past the 15th significant
// one are written as '0'. Grouping marks are not inserted (see group_digits);
// marks.grouping only adds the radix mark to a text with no digits after it.
// The text is at most 29 characters long. A number that is not finite (which
// no calculator cell holds) is written as zero.
std::string format_number(double x, int digits, DisplayFormat f, FormatMarks marks);

// Inserts grouping marks into the integer part of a formatted text, one
// between every three digits counted from the radix mark. A text without the
// radix mark, or with at most three integer digits, is left alone.
void group_digits(std::string& text, FormatMarks marks);

// The display-line text of a formatted number: trailing fractional zeros
// become blanks (one zero after the point stays, exponent digits stay, and
// integers in FIX 0 without grouping keep theirs), padded or cut to 26.
std::string prepare_display_text(std::string formatted, int digits, bool grouping);
// The same text before it is cut to 26: 27 characters (printed value lines).
std::string prepare_padded_text(std::string formatted, int digits, bool grouping);

// The 26-character display-line text of a number shown in base 10: formatted,
// grouped when marks.grouping is set unless the grouped text would exceed 27
// characters, then prepared as above.
std::string display_text_decimal(double x, int digits, DisplayFormat f, FormatMarks marks);

// The digits of x in base 2, 8 or 16, or nullopt when x is out of range for
// that base (or the base is not one of these). The integer part of x is used;
// a negative value is written as its ones' complement within 27 bits (BIN) or
// 31 bits (OCT, HEX).
std::optional<std::string> base_text(double x, int base);

// The display-line text of base digits: right-aligned so that the last digit
// is the 27th character, blanks in front; 27 characters long. (The display line
// has 28 cells; the 28th stays blank.) A longer text keeps its last 27.
std::string base_display_text(const std::string& digits);

}  // namespace korvane
