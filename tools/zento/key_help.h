// The table of every command with its keys, as --help prints it and F1 shows
// it: the installation area's commands in keyinstall's order, then zento's
// own, each with its key where the area leaves that key free.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/zento/key_bindings.h"

namespace korvane::zento {

// One line per command (code page 437), blank lines between the groups.
std::vector<std::string> key_table(const CommandSet& commands);

// Text broken at blanks into lines of at most 80 columns (a longer word stands alone).
std::vector<std::string> wrapped_lines(std::string_view text);

}  // namespace korvane::zento
