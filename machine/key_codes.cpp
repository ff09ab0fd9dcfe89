// The extended-key table: PC scan codes to internal key codes.
#include "machine/key_codes.h"

#include <array>

namespace korvane::key {
namespace {

// Indexed by scan code and filled at compile time from zeros, so a code that no line below sets
// translates to 0; internal_code sends extended keys through this table and hands back the
// character of other keys unchanged.
constexpr std::array<uint8_t, 256> EXTENDED = [] {
  std::array<uint8_t, 256> t{};
  for (int i = 0; i < 10; ++i) {
    t[scan::F1 + i] = static_cast<uint8_t>(F1 + i);
    t[scan::SHIFT_F1 + i] = static_cast<uint8_t>(SHIFT_F1 + i);
    t[scan::CTRL_F1 + i] = static_cast<uint8_t>(CTRL_F1 + i);
    t[scan::ALT_F1 + i] = static_cast<uint8_t>(ALT_F1 + i);
  }
  // Alt+letter gives the upper-case letter + 0x80.
  constexpr const char* rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  // The scan code of each row's first letter, the rest following in steps of one: E is 16 + 2 = 18
  // and gets 0x45 + 0x80 = 0xC5, which is ALT_E.
  constexpr int starts[] = {16, 30, 44};
  for (int r = 0; r < 3; ++r) {
    for (int i = 0; rows[r][i]; ++i) t[starts[r] + i] = static_cast<uint8_t>(rows[r][i] + 0x80);
  }
  for (int i = 0; i < 9; ++i) t[scan::ALT_1 + i] = static_cast<uint8_t>(0xB1 + i);
  // The 0 key comes after 9 in scan order, so its code is set apart from the loop's.
  t[scan::ALT_1 + 9] = 0xB0;
  t[scan::ALT_MINUS] = 0xBD;
  t[scan::ALT_EQUALS] = 0xBE;
  t[scan::HOME] = HOME, t[scan::UP] = UP, t[scan::PGUP] = PGUP, t[scan::LEFT] = LEFT;
  t[scan::RIGHT] = RIGHT, t[scan::END] = END, t[scan::DOWN] = DOWN, t[scan::PGDN] = PGDN;
  t[scan::INS] = INS, t[scan::DEL] = DEL;
  t[scan::CTRL_LEFT] = CTRL_LEFT, t[scan::CTRL_RIGHT] = CTRL_RIGHT, t[scan::CTRL_END] = CTRL_END;
  t[scan::CTRL_PGDN] = CTRL_PGDN, t[scan::CTRL_HOME] = CTRL_HOME, t[scan::CTRL_PGUP] = CTRL_PGUP;
  t[scan::CTRL_PRTSC] = CTRL_PRTSC;
  t[scan::SHIFT_TAB] = SHIFT_TAB;
  t[69] = 0xBB, t[70] = 0xBC;
  t[8] = 0x08, t[13] = 0x0D;
  t[3] = 0;
  return t;
}();

}  // namespace

uint8_t translate_extended(uint8_t scan_code) { return EXTENDED[scan_code]; }

// An extended key without an entry gives 0, with no fallback to its character.
uint8_t internal_code(PcKey k) { return k.extended() ? translate_extended(k.scan) : k.ch; }

}  // namespace korvane::key
