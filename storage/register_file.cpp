// Register-file lines written and read.
#include "storage/register_file.h"

#include <charconv>
#include <cmath>

namespace korvane {
namespace {

constexpr int LINE_DIGITS = 15;

bool is_digit(char ch) { return ch >= '0' && ch <= '9'; }

// The decimal number at the start of text: optional sign, digits with one
// radix mark, an optional exponent. 0 when there is none or it is not finite.
double leading_number(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  std::string number;  // the number in the form from_chars reads
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int digits = 0;
  for (; i < text.size() && is_digit(text[i]); ++i, ++digits) number += text[i];
  if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
    number += '.';
    for (++i; i < text.size() && is_digit(text[i]); ++i, ++digits) number += text[i];
  }
  if (digits == 0) return 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    size_t j = i + 1;
    std::string exponent = "e";
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
    size_t first = j;
    for (; j < text.size() && is_digit(text[j]); ++j) exponent += text[j];
    if (j > first) number += exponent;
  }
  double v = 0;
  auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), v);
  (void)end;
  if (error != std::errc() || !std::isfinite(v)) return 0;
  return negative ? -v : v;
}

}  // namespace

std::string register_line(const ValueCell& cell, FormatMarks marks) {
  if (cell.is_alpha()) return '"' + cell.text() + '"';
  std::string text = prepare_display_text(format_number(cell.value(), LINE_DIGITS, DisplayFormat::Fix, marks),
                                          LINE_DIGITS, marks.grouping);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

ValueCell parse_register_line(std::string_view line) {
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  if (line.starts_with('"')) {
    line.remove_prefix(1);
    return ValueCell::alpha(line.substr(0, line.find('"')));
  }
  return ValueCell::number(leading_number(line));
}

}  // namespace korvane
