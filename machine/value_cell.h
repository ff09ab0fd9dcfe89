// ValueCell: one stack or register value, 10 bytes, laid out as the status
// files store it (an IEEE double or a NUL-terminated text of at most 7
// characters, the type byte 'n' or 'a', a spare byte).
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace korvane {

struct ValueCell {
  static constexpr size_t MAX_TEXT = 7;

  uint8_t data[8] = {};
  char type = 'n';
  char spare = 0;

  static ValueCell number(double v) {
    ValueCell c;
    std::memcpy(c.data, &v, sizeof v);
    return c;
  }
  // An alpha cell holding the first 7 characters of text (up to a NUL).
  static ValueCell alpha(std::string_view text) {
    ValueCell c;
    c.type = 'a';
    size_t n = 0;
    while (n < text.size() && n < MAX_TEXT && text[n] != '\0') {
      c.data[n] = static_cast<uint8_t>(text[n]);
      ++n;
    }
    return c;
  }

  // Byte for byte, as the status files store it (0 and -0 differ).
  bool operator==(const ValueCell& o) const {
    return std::memcmp(data, o.data, sizeof data) == 0 && type == o.type && spare == o.spare;
  }

  bool is_alpha() const { return type == 'a'; }
  bool is_number() const { return type != 'a'; }
  double value() const {
    double v;
    std::memcpy(&v, data, sizeof v);
    return v;
  }
  std::string text() const {
    size_t n = 0;
    while (n < 8 && data[n] != 0) ++n;
    return std::string(reinterpret_cast<const char*>(data), n);
  }
};
static_assert(sizeof(ValueCell) == 10, "a ValueCell is stored byte for byte");

}  // namespace korvane
