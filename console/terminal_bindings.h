// Teaches ncurses (once it runs) the key sequences that terminals send and
// their descriptions lack, and the key decoder the codes ncurses gives them.
#pragma once

#include "console/terminal_keys.h"

namespace korvane {

void bind_terminal_keys(KeyDecoder& decoder);

// A string capability of the terminal, nullptr when it has none.
const char* terminfo_string(const char* cap);

}  // namespace korvane
