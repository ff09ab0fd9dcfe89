// The character keys that keyinstall's screens give a meaning of their own.
#pragma once

#include <cstdint>

namespace korvane::keyinstall {

namespace control_key {
constexpr uint8_t CTRL_C = 3, BACKSPACE = 8, ENTER = 13, ESCAPE = 27, DELETE = 127;
}  // namespace control_key

// Letters as the keys take them in upper case; every other byte as it is.
constexpr uint8_t upper_case(uint8_t ch) { return ch >= 'a' && ch <= 'z' ? static_cast<uint8_t>(ch - 'a' + 'A') : ch; }

}  // namespace korvane::keyinstall
