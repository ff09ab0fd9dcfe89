// PC keys as the keyboard delivers them: a character, or a zero character with
// an extended scan code. Both console backends produce these pairs.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace korvane {

struct PcKey {
  uint8_t ch = 0;    // the character; 0 for an extended key
  uint8_t scan = 0;  // the scan code
  bool operator==(const PcKey&) const = default;
  bool extended() const { return ch == 0; }
};

// Extended scan codes of the PC keyboard.
namespace scan {
constexpr uint8_t ESCAPE = 1, BACKSPACE = 14, TAB = 15, ENTER = 28, BACKSLASH = 43, SPACE = 57;
constexpr uint8_t F1 = 59;        // F1-F10: 59-68
constexpr uint8_t SHIFT_F1 = 84;  // 84-93
constexpr uint8_t CTRL_F1 = 94;   // 94-103
constexpr uint8_t ALT_F1 = 104;   // 104-113
constexpr uint8_t F11 = 133, F12 = 134;
constexpr uint8_t HOME = 71, UP = 72, PGUP = 73, LEFT = 75, RIGHT = 77, END = 79, DOWN = 80, PGDN = 81, INS = 82,
                  DEL = 83;
constexpr uint8_t CTRL_PRTSC = 114, CTRL_LEFT = 115, CTRL_RIGHT = 116, CTRL_END = 117, CTRL_PGDN = 118, CTRL_HOME = 119,
                  CTRL_PGUP = 132, CTRL_INS = 146;
constexpr uint8_t ALT_1 = 120;  // Alt+1 to Alt+9, Alt+0: 120-129; Alt+minus 130, Alt+equals 131
constexpr uint8_t ALT_MINUS = 130, ALT_EQUALS = 131;
constexpr uint8_t SHIFT_TAB = 15;
}  // namespace scan

namespace detail {
// Letters in scan-code order of the three letter rows, starting at 16, 30 and 44.
constexpr std::string_view LETTER_ROWS[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
constexpr uint8_t LETTER_ROW_START[] = {16, 30, 44};

// Scan codes for characters 0x20-0x7E on the US layout (shifted or not).
constexpr std::array<uint8_t, 95> PRINTABLE_SCAN = [] {
  std::array<uint8_t, 95> t{};
  auto put = [&t](char c, uint8_t s) { t[static_cast<uint8_t>(c) - 0x20] = s; };
  for (int row = 0; row < 3; ++row) {
    for (size_t i = 0; i < LETTER_ROWS[row].size(); ++i) {
      auto s = static_cast<uint8_t>(LETTER_ROW_START[row] + i);
      put(LETTER_ROWS[row][i], s);
      put(static_cast<char>(LETTER_ROWS[row][i] - 'a' + 'A'), s);
    }
  }
  constexpr std::string_view digits = "1234567890", shifted = "!@#$%^&*()";
  for (size_t i = 0; i < digits.size(); ++i) {
    put(digits[i], static_cast<uint8_t>(2 + i));
    put(shifted[i], static_cast<uint8_t>(2 + i));
  }
  put(' ', 57);
  put('-', 12), put('_', 12), put('=', 13), put('+', 13);
  put('[', 26), put('{', 26), put(']', 27), put('}', 27);
  put(';', 39), put(':', 39), put('\'', 40), put('"', 40), put('`', 41), put('~', 41);
  put('\\', 43), put('|', 43);
  put(',', 51), put('<', 51), put('.', 52), put('>', 52), put('/', 53), put('?', 53);
  return t;
}();

}  // namespace detail

// The scan code of the Alt+letter key, 0 for a byte that is not a letter.
constexpr uint8_t alt_letter_scan(char letter) {
  if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
  if (letter < 'a' || letter > 'z') return 0;
  return detail::PRINTABLE_SCAN[static_cast<uint8_t>(letter) - 0x20];
}

// The letter of an Alt+letter scan code, 0 when it is none.
char letter_of_alt_scan(uint8_t scan);

// The scan code the US keyboard gives with an ordinary character.
constexpr uint8_t scan_of_char(uint8_t ch) {
  switch (ch) {
    case 0x1B: return scan::ESCAPE;
    case 0x08: return scan::BACKSPACE;
    case 0x09: return scan::TAB;
    case 0x0D: return scan::ENTER;
    case 0x0A: return scan::ENTER;
    default: break;
  }
  if (ch >= 0x20 && ch < 0x7F) return detail::PRINTABLE_SCAN[ch - 0x20];
  if (ch >= 1 && ch <= 26) return alt_letter_scan(static_cast<char>('a' + ch - 1));  // Ctrl+letter
  return 0;
}

constexpr PcKey char_key(uint8_t ch) { return {ch, scan_of_char(ch)}; }
constexpr PcKey extended_key(uint8_t scan_code) { return {0, scan_code}; }

// Bits of the keyboard-state (lock) byte.
constexpr uint8_t LOCK_SCROLL = 0x10, LOCK_NUM = 0x20, LOCK_CAPS = 0x40;

}  // namespace korvane
