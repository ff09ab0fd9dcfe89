// Number entry: decimal with point, EEX and CHS, and entry in BIN, OCT and HEX;
// the keyed program lines and the Backspace that deletes one.
#pragma once

#include <cstdint>
#include <string_view>

namespace korvane {

class Host;
struct Machine;

// Offers a key to number entry; true when entry consumed it.
bool number_entry_key(Machine& c, Host& host, uint8_t key);
// A key that number_entry_key takes into a decimal number, beginning it or
// going on with it, and leaves the entry going: a digit, the point, EEX, or
// CHS of an entry being keyed.
bool keys_decimal_entry(const Machine& c, uint8_t key);
// Completes a pending entry into X (or a program line in PRGM mode).
void finish_entry(Machine& c, Host& host);
// The Backspace action outside ALPHA mode.
void entry_backspace(Machine& c, Host& host);
// Records a keyed line of the given kind in front of the current line (or
// behind it with /A); the refusal tone where no line may go.
void record_line(Machine& c, Host& host, char kind, std::string_view text);
// Backspace in PRGM mode: asks "DELETE LINE? (Y/N)" and deletes the current
// line (the refusal tone for line 1 and the last line).
void delete_line_with_question(Machine& c, Host& host);
// Clears the entry buffer (an interrupt abandons the entry).
void clear_entry(Machine& c, Host& host);
// Shows the number being keyed on the display line, the cursor after it.
void show_entry(Machine& c, Host& host);

}  // namespace korvane
