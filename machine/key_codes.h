// The one-byte internal key codes that read_key returns: characters as typed
// (letters in lower case) and the extended keys translated by one table.
#pragma once

#include <cstdint>
#include <optional>

#include "names/pc_keys.h"

namespace korvane::key {

constexpr uint8_t BACKSPACE = 0x08, TAB = 0x09, ENTER = 0x0D, ESCAPE = 0x1B;
constexpr uint8_t F1 = 0x80, F2 = 0x81, F3 = 0x82, F4 = 0x83, F5 = 0x84, F6 = 0x85, F7 = 0x86, F8 = 0x87, F9 = 0x88,
                  F10 = 0x89;
constexpr uint8_t SHIFT_F1 = 0x90, CTRL_F1 = 0xA0, ALT_F1 = 0xE0, ALT_F2 = 0xE1, ALT_F3 = 0xE2, ALT_F10 = 0xE9;
constexpr uint8_t HOME = 0x8A, UP = 0x8D, PGUP = 0x9A, LEFT = 0x8B, RIGHT = 0x9B, END = 0x8C, DOWN = 0x8E, PGDN = 0x9C,
                  INS = 0x9D, DEL = 0x9E;
constexpr uint8_t CTRL_LEFT = 0xAB, CTRL_RIGHT = 0xBB, CTRL_END = 0xAC, CTRL_PGDN = 0xBC, CTRL_HOME = 0xAA,
                  CTRL_PGUP = 0xBA, CTRL_PRTSC = 0xAE;
constexpr uint8_t SHIFT_TAB = 0x8F;
// Alt+letter is the upper-case letter + 0x80: Alt+U undoes, Alt+E redoes.
constexpr uint8_t ALT_E = 'E' + 0x80, ALT_U = 'U' + 0x80;

// The internal code of an extended key (a zero character and a scan code); 0
// for a scan code without an entry.
uint8_t translate_extended(uint8_t scan_code);

// The internal code of a PC key, before letters are folded to lower case.
uint8_t internal_code(PcKey key);

}  // namespace korvane::key
