// The register file's lines: one data register per line, a number as FIX 15
// shows it or an alpha text in double quotes; read back in pieces of at most
// 27 characters.
#pragma once

#include <string>
#include <string_view>

#include "machine/format.h"
#include "machine/value_cell.h"

namespace korvane {

// The longest piece of a register-file line read at a time, its line end included.
constexpr size_t REGISTER_LINE_CHARS = 27;

// The line of a register, without its line end.
std::string register_line(const ValueCell& cell, FormatMarks marks);
// The register a line (or a piece of one, its line end included or not) holds:
// a line that begins with '"' is alpha text up to the next '"', cut to 7
// characters; any other line is the number it begins with ('.' or ',' as the
// radix), 0 when it begins with no number or with one too large to hold.
ValueCell parse_register_line(std::string_view line);

}  // namespace korvane
