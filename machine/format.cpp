// The number formatter: FIX, SCI and ENG texts, grouping, the display text, base texts.
#include "machine/format.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace korvane {

namespace {

constexpr int MAX_DIGITS = 15;
// Digits past this many significant ones are written as '0'.
constexpr int EXACT_DIGITS = 15;

// Added to the mantissa before n digits are taken, indexed by min(n, 15): entry 0
// forces a carry when no digit is wanted, entry k is half a unit in the k-th digit.
constexpr std::array<double, 16> ROUNDING = {10.0, 0.5,  5e-2,  5e-3,  5e-4,  5e-5,  5e-6,  5e-7,
                                             5e-8, 5e-9, 5e-10, 5e-11, 5e-12, 5e-13, 5e-14, 5e-15};

// FIX with d digits shows x only from half a unit of its last digit, 0.5 × 10^-d,
// up to twelve integer digits; anything else is shown in SCI.
constexpr std::array<double, 16> FIX_SMALLEST = {0.5,  5e-2,  5e-3,  5e-4,  5e-5,  5e-6,  5e-7,  5e-8,
                                                 5e-9, 5e-10, 5e-11, 5e-12, 5e-13, 5e-14, 5e-15, 5e-16};
constexpr double FIX_LARGEST = 999999999999.0;

// The padded length of a formatted number before it is cut to the display width.
constexpr std::size_t PADDED_WIDTH = 27;
// Trailing zeros are stripped only from this index on.
constexpr std::size_t FIRST_STRIPPABLE = 3;

// The range of values each base accepts, and what a negative value is shown as:
// v + complement, its ones' complement within 27 or 31 bits.
struct BaseRange {
  int base;
  int64_t lowest;
  int64_t highest;
  int64_t complement;
};
constexpr std::array<BaseRange, 3> BASE_RANGES = {{
    {2, -134217727, 134217726, (int64_t{1} << 27) - 1},
    {8, -2147483647, 2147483647, (int64_t{1} << 31) - 1},
    {16, -2147483647, 2147483647, (int64_t{1} << 31) - 1},
}};
constexpr double BASE_X_LOWEST = -2147483648.0;
constexpr double BASE_X_HIGHEST = 2147483647.0;
constexpr char BASE_DIGITS[] = "0123456789ABCDEF";
// The last base digit stands in this column of the display line (counted from 1).
constexpr std::size_t BASE_TEXT_END = 27;

// Quotient rounded toward minus infinity, so that ENG groups negative exponents
// as -3, -6, ...
int floor_div(int a, int b) {
  const int q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

// A formatted number is built in a buffer of fixed size (it is at most 29
// characters long) and becomes a string once, at the end.
class NumberText {
 public:
  NumberText& operator+=(char ch) {
    if (size_ < chars_.size()) chars_[size_++] = ch;
    return *this;
  }
  void append(std::size_t count, char ch) {
    count = std::min(count, chars_.size() - size_);
    std::fill_n(chars_.data() + size_, count, ch);
    size_ += count;
  }
  std::string str() const { return std::string(chars_.data(), size_); }

 private:
  std::array<char, 48> chars_;
  std::size_t size_ = 0;
};

std::string zero_text(int d, FormatMarks marks) {
  std::string text = "0";
  if (d != 0 || marks.grouping) text += radix_mark(marks);
  if (d != 0) text += '0';
  return text;
}

void append_exponent(NumberText& text, int e) {
  text += 'E';
  text += e < 0 ? '-' : '+';
  const int magnitude = std::abs(e);
  if (magnitude >= 100) text += static_cast<char>('0' + magnitude / 100);
  text += static_cast<char>('0' + magnitude / 10 % 10);
  text += static_cast<char>('0' + magnitude % 10);
}

}  // namespace

char radix_mark(FormatMarks marks) { return marks.point_is_dot ? '.' : ','; }

char grouping_mark(FormatMarks marks) { return marks.point_is_dot ? ',' : '.'; }

std::string format_number(double x, int digits, DisplayFormat f, FormatMarks marks) {
  const int d = std::clamp(digits, 0, MAX_DIGITS);
  if (x == 0.0 || !std::isfinite(x)) return zero_text(d, marks);

  const char point = radix_mark(marks);
  NumberText text;
  int n = d + 1;  // digits to produce
  if (x < 0) {
    text += '-';
    x = -x;
  }
  if (f == DisplayFormat::Fix && (x > FIX_LARGEST || x < FIX_SMALLEST[d])) f = DisplayFormat::Sci;

  // The mantissa is found by repeated scaling, digit by digit, as the calculator
  // always has; its last bits can differ from a correctly rounded conversion.
  double m = x;
  int e = 0;
  while (m < 1) {
    m *= 10;
    --e;
  }
  while (m >= 10) {
    m /= 10;
    ++e;
  }
  if (f == DisplayFormat::Fix) n += e;

  if (n >= 0) {
    m += ROUNDING[std::min(n, MAX_DIGITS)];
    if (m >= 10) {
      m = 1;
      ++e;
      if (f == DisplayFormat::Fix) ++n;  // one more integer digit
    }
  }

  int lead = 0;  // digits still to come before the radix mark
  switch (f) {
    case DisplayFormat::Fix:
      if (e < 0) {
        text += '0';
        text += point;
        text.append(static_cast<std::size_t>(n > 0 ? -e - 1 : d), '0');
      } else {
        lead = e + 1;
      }
      break;
    case DisplayFormat::Sci: lead = 1; break;
    case DisplayFormat::Eng: {
      const int r = e - 3 * floor_div(e, 3);
      lead = r + 1;
      e -= r;
      break;
    }
  }

  for (int i = 0; i < n; ++i) {
    if (i < EXACT_DIGITS) {
      const int digit = static_cast<int>(m);  // m stays in [0, 10)
      text += static_cast<char>('0' + digit);
      m = (m - digit) * 10;
    } else {
      text += '0';
    }
    if (--lead == 0 && d != 0) text += point;
  }
  // ENG fills the integer part up to its lead digits (100 in ENG 0), without a point.
  if (f == DisplayFormat::Eng && lead > 0) text.append(static_cast<std::size_t>(lead), '0');

  if (d == 0 && marks.grouping) text += point;
  if (f != DisplayFormat::Fix) append_exponent(text, e);
  return text.str();
}

void group_digits(std::string& text, FormatMarks marks) {
  const std::size_t point = text.find(radix_mark(marks));
  if (point == std::string::npos) return;
  const std::size_t first_digit = text.starts_with('-') ? 1 : 0;
  const char mark = grouping_mark(marks);
  // From the point leftwards, so the positions still to come do not move.
  for (std::size_t pos = point; pos > first_digit + 3;) {
    pos -= 3;
    text.insert(pos, 1, mark);
  }
}

std::string prepare_padded_text(std::string formatted, int digits, bool grouping) {
  std::string text = std::move(formatted);
  if (text.size() < PADDED_WIDTH) text.resize(PADDED_WIDTH, ' ');

  // Integers in FIX 0 without grouping keep all their zeros.
  const bool keep_integer_zeros = digits == 0 && !grouping;
  const std::size_t last = text.find_last_not_of(' ');
  if (!keep_integer_zeros && last != std::string::npos) {
    // Scanning back, a zero that must stay ends the scan as any other character does.
    for (std::size_t i = last; i >= FIRST_STRIPPABLE && text[i] == '0'; --i) {
      const bool after_point = text[i - 1] == '.' || text[i - 1] == ',';
      const bool in_exponent = text[i - 3] == 'E' || (i >= 4 && text[i - 4] == 'E');
      if (after_point || in_exponent) break;
      text[i] = ' ';
    }
  }
  text.resize(PADDED_WIDTH);
  return text;
}

std::string prepare_display_text(std::string formatted, int digits, bool grouping) {
  std::string text = prepare_padded_text(std::move(formatted), digits, grouping);
  text.resize(DISPLAY_TEXT_WIDTH);
  return text;
}

std::string display_text_decimal(double x, int digits, DisplayFormat f, FormatMarks marks) {
  std::string text = format_number(x, digits, f, marks);
  if (marks.grouping) {
    // A grouped text too long for the line is shown ungrouped. (Formatting again
    // without flag 29 would differ only in FIX 0, which is never that long.)
    std::string grouped = text;
    group_digits(grouped, marks);
    if (grouped.size() <= PADDED_WIDTH) text = std::move(grouped);
  }
  return prepare_display_text(std::move(text), digits, marks.grouping);
}

std::optional<std::string> base_text(double x, int base) {
  if (!(x >= BASE_X_LOWEST && x <= BASE_X_HIGHEST)) return std::nullopt;  // NaN too
  const auto range =
      std::find_if(BASE_RANGES.begin(), BASE_RANGES.end(), [base](const BaseRange& r) { return r.base == base; });
  if (range == BASE_RANGES.end()) return std::nullopt;

  const auto v = static_cast<int64_t>(x);  // truncated toward zero
  if (v < range->lowest || v > range->highest) return std::nullopt;
  int64_t u = v < 0 ? v + range->complement : v;

  std::string text;
  do {
    text += BASE_DIGITS[u % base];
    u /= base;
  } while (u != 0);
  std::reverse(text.begin(), text.end());
  return text;
}

std::string base_display_text(const std::string& digits) {
  if (digits.size() >= BASE_TEXT_END) return digits.substr(digits.size() - BASE_TEXT_END);
  return std::string(BASE_TEXT_END - digits.size(), ' ') + digits;
}

}  // namespace korvane
