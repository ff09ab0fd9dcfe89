// Number entry: decimal with point, EEX and CHS, and entry in BIN, OCT and HEX.
#pragma once

#include <cstdint>

namespace korvane {

class Calculator;

// Offers a key to number entry; true when entry consumed it.
bool number_entry_key(Calculator& c, uint8_t key);
// Completes a pending entry into X (or a program line in PRGM mode).
void finish_entry(Calculator& c);
// The Backspace action outside ALPHA mode.
void entry_backspace(Calculator& c);
// Backspace in PRGM mode: asks "DELETE LINE? (Y/N)" and deletes the current
// line (the refusal tone for line 1 and the last line).
void delete_line_with_question(Calculator& c);
// Clears the entry buffer (an interrupt abandons the entry).
void clear_entry(Calculator& c);

}  // namespace korvane
