// The unit conversion table loaded last: up to nine units with the factor of
// every ordered pair.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace korvane {

struct ConversionTable {
  static constexpr int MAX_UNITS = 9;
  static constexpr size_t NAME_CHARS = 8;

  int16_t count = 0;  // 0 until a table has been loaded
  std::array<std::string, MAX_UNITS> names;
  // factors[i][j] turns a value in unit i + 1 into a value in unit j + 1.
  std::array<std::array<double, MAX_UNITS>, MAX_UNITS> factors{};

  bool operator==(const ConversionTable&) const = default;

  bool has_unit(int n) const { return n >= 1 && n <= count; }
  // The factor from unit `from` to unit `to`, both counted from 1.
  double factor(int from, int to) const { return factors[static_cast<size_t>(from - 1)][static_cast<size_t>(to - 1)]; }
};

}  // namespace korvane
