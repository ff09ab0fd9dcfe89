// Reading keys and short answers from the console.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"

namespace korvane::keyinstall {

// The next key; clicks are passed over and Ctrl+C is the key 3, as on a PC
// with break checking off.
PcKey read_key(Console& console);
// The same, but nullopt once timeout_ticks have passed or a click came first.
std::optional<PcKey> read_key_for(Console& console, int timeout_ticks);

// Writes question at (row, col) in attr and waits for one of the letters in
// answers (either case); Enter gives enter_answer unless that is 0. The letter
// is echoed after the question and returned in upper case.
char ask_letter(Console& console, int row, int col, std::string_view question, uint8_t attr, std::string_view answers,
                char enter_answer = 0);

// Asks for the name of the file to install on the top row; at most 64
// characters, Backspace edits, Escape starts over. Empty when nothing was typed.
std::string ask_file_name(Console& console, uint8_t attr);

}  // namespace korvane::keyinstall
