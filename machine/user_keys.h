// The USER-mode key table: for each of the 34 face keys its PC characters,
// its key code and its current, default and cleared function names.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace korvane {

struct UserKeyRecord {
  uint8_t pc_key1 = 0;  // the PC key character
  uint8_t pc_key2 = 0;  // the digit, operator, Enter or Backspace character of keys that have one
  int16_t code = 0;
  std::string name;          // current unshifted assignment (at most 8 characters)
  std::string shifted_name;  // current shifted assignment
  std::string_view default_name, default_shifted;
  std::string_view cleared_name, cleared_shifted;

  bool operator==(const UserKeyRecord&) const = default;

  int16_t shifted_code() const { return static_cast<int16_t>(-code); }
};

using UserKeyTable = std::array<UserKeyRecord, 34>;

// The table at start: current names equal the defaults; rs_key is the R/S character.
UserKeyTable default_user_keys(uint8_t rs_key);

// The record that PC character ch presses (either character), or -1.
int find_user_key(const UserKeyTable& table, uint8_t ch);

}  // namespace korvane
