// The conversion table reader.
#include "storage/conversion_table.h"

#include <locale.h>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "machine/host.h"
#include "machine/machine.h"
#include "machine/messages.h"
#include "machine/stack.h"
#include "storage/program_file.h"
#include "text/piece_reader.h"

namespace korvane {
namespace {

// A carriage return inside a line reads as a blank.
bool is_blank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\f' || ch == '\v'; }
bool is_digit(char ch) { return ch >= '0' && ch <= '9'; }

std::string_view skip_blanks(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  return s;
}

// The unit count: leading blanks, a sign, then the digits that follow; any
// count past two digits is out of range anyway, so the value stops growing.
int count_value(std::string_view s) {
  s = skip_blanks(s);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  int value = 0;
  for (char ch : s) {
    if (!is_digit(ch)) break;
    value = std::min(value * 10 + (ch - '0'), 1000);
  }
  return negative ? -value : value;
}

std::string unit_name(std::string_view s) {
  size_t end = 0;
  while (end < s.size() && !is_blank(s[end]) && s[end] != '\n' && s[end] != ';') ++end;
  return std::string(s.substr(0, std::min(end, ConversionTable::NAME_CHARS)));
}

// A factor: the text before the first ';', as a decimal number (blanks, a
// sign, digits with '.' as the radix, an exponent). Text that is no number
// gives 0. Only this grammar is read: "inf", "nan" or hexadecimal are no
// numbers, and the radix is '.' whatever the locale.
double factor_value(std::string_view s) {
  s = skip_blanks(s.substr(0, s.find(';')));
  std::string number;
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) number += s[i++];
  size_t digits = 0;
  while (i < s.size() && is_digit(s[i])) number += s[i++], ++digits;
  if (i < s.size() && s[i] == '.') {
    number += s[i++];
    while (i < s.size() && is_digit(s[i])) number += s[i++], ++digits;
  }
  if (digits == 0) return 0;
  if (i + 1 < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    if (j < s.size() && is_digit(s[j])) {
      number.append(s.substr(i, j - i));
      while (j < s.size() && is_digit(s[j])) number += s[j++];
    }
  }
  static const locale_t c_locale = newlocale(LC_NUMERIC_MASK, "C", nullptr);
  return strtod_l(number.c_str(), nullptr, c_locale);
}

// The next line that is no comment, in pieces of at most 79 characters.
// False at the end of the file or on a read error.
bool next_line(PieceReader& reader, std::string& piece) {
  while (reader.next(piece)) {
    if (piece[0] != ';') return true;
  }
  return false;
}

}  // namespace

bool read_conversion_table(std::FILE* f, ConversionTable& table) {
  // A text file of DOS: Ctrl+Z ends it.
  PieceReader reader(f, {PIECE_CHARS, CtrlZ::EndsText});
  std::string piece;
  if (!next_line(reader, piece)) return false;
  int count = count_value(piece);
  if (count < 1 || count > ConversionTable::MAX_UNITS) return false;
  // Read into a scratch table: a table that fails part-way must not leave
  // half its names and factors behind for the next conversion.
  ConversionTable read;
  read.count = static_cast<int16_t>(count);
  for (int i = 0; i < count; ++i) {
    if (!next_line(reader, piece)) return false;
    read.names[static_cast<size_t>(i)] = unit_name(piece);
  }
  for (int from = 0; from < count; ++from) {
    for (int to = 0; to < count; ++to) {
      if (!next_line(reader, piece)) return false;
      double v = factor_value(piece);
      if (!std::isfinite(v)) return false;
      read.factors[static_cast<size_t>(from)][static_cast<size_t>(to)] = v;
    }
  }
  if (reader.failed()) return false;
  table = read;
  return true;
}

bool load_conversion_table(Machine& c, Host& host) {
  const std::string& name = c.st.label_text;
  // A table name is a file's base name: a name that reaches into another
  // directory opens nothing.
  std::FILE* f = nullptr;
  if (name.find('/') == std::string::npos) f = open_program_file(c, host, ".CNV", c.dirs->conversion, name);
  else if (!c.flag(flag::PRGM)) show_message(c, host, MSG_NONEXISTENT);
  if (!f) return false;
  host.show_file(true);
  bool ok = read_conversion_table(f, c.conversion.edit());
  std::fclose(f);
  host.show_file(false);
  return ok;
}

}  // namespace korvane
