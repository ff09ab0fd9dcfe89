// Keying text into ALPHA in the ALPHA keyboard modes.
#pragma once

#include <cstdint>
#include <string_view>

namespace korvane {

class Calculator;

// Appends a character to the keyed ALPHA text: at 24 characters the text is
// full and a further character replaces the 25th, with the error tone.
void alpha_key_char(Calculator& c, uint8_t ch);
// Deletes the last keyed character.
void alpha_backspace(Calculator& c);
// Commits the keyed text: it becomes ALPHA (or an ALPHA line in PRGM mode).
void commit_alpha_entry(Calculator& c);
// APPEND: typing extends the current ALPHA text.
void alpha_append(Calculator& c);

}  // namespace korvane
