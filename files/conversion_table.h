// Unit conversion tables: the loaded table of up to nine units with the
// factor of every ordered pair, and the reader of the .CNV text files.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

namespace korvane {

class Calculator;

struct ConversionTable {
  static constexpr int MAX_UNITS = 9;
  static constexpr size_t NAME_CHARS = 8;

  int16_t count = 0;  // 0 until a table has been loaded
  std::array<std::string, MAX_UNITS> names;
  // factors[i][j] turns a value in unit i + 1 into a value in unit j + 1.
  std::array<std::array<double, MAX_UNITS>, MAX_UNITS> factors{};

  bool has_unit(int n) const { return n >= 1 && n <= count; }
  // The factor from unit `from` to unit `to`, both counted from 1.
  double factor(int from, int to) const {
    return factors[static_cast<size_t>(from - 1)][static_cast<size_t>(to - 1)];
  }
};

// Reads a table file: the unit count (1 to 9), the unit names, then the
// factors row by row; ';' lines are comments wherever they stand. True and
// `table` replaced only when the whole table was read and every factor is a
// finite number; otherwise `table` is left as it was.
bool read_conversion_table(std::FILE* f, ConversionTable& table);

// Loads the table named by the label text from the conversion directory
// into the calculator. A missing file shows "NONEXISTENT! " (except in
// program entry mode); a failed load keeps the table loaded before.
bool load_conversion_table(Calculator& c);

}  // namespace korvane
