// Paste and copy: a bracketed paste from the terminal becomes X (a number) or
// is appended to ALPHA, never keys; Ctrl+Ins puts the display text of X (ALPHA
// in ALPHA mode) on the clipboard.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace korvane {

class Calculator;

// A pasted number: blanks around it trimmed, an optional sign, digits with at
// most one radix mark, an optional exponent (e or E, a sign, digits); the
// grouping mark only between groups of three digits left of the radix mark
// (1,234,567.5). nullopt when the text is anything else or does
// not fit a double.
std::optional<double> parse_pasted_number(std::string_view text, bool radix_is_dot);
// A pasted number in HEX, OCT or BIN: blanks around it trimmed, digits of
// the base alone (letters in either case), as keyed digits of that base
// give. nullopt for anything else, and for a number the base cannot show.
std::optional<double> parse_pasted_integer(std::string_view text, int base);

// A paste while the keyboard loop waits for its next key: in CALC and USER
// mode a number becomes X as a completed entry would; in ALPHA mode the text
// (mapped to code page 437) is appended to ALPHA. Anything else, and any paste
// in PRGM mode, is refused with the error tone and changes nothing.
void paste_at_keyboard(Calculator& c, std::string_view text, bool refused);

// What Ctrl+Ins copies: X as the display shows it, or ALPHA in ALPHA mode.
std::string copy_text(const Calculator& c);
// Copies it to the clipboard and says "Copied" on the prompt line for a moment.
void copy_to_clipboard(Calculator& c);

}  // namespace korvane
