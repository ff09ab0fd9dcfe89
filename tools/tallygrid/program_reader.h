// Hands the program lines of a program file, read piece by piece as a DOS
// text stream delivers them, to the collector.
#pragma once

#include <optional>
#include <string_view>

#include "text/piece_reader.h"
#include "tools/tallygrid/collector.h"

namespace tallygrid {

// Pieces of at most 79 characters, CR LF read as one line end, Ctrl+Z as text.
using korvane::PieceReader;

// The program line in PIECE without its line end and comment, kind character
// first; none for a comment line or an empty text line.
std::optional<std::string_view> program_line(std::string_view piece);

enum class ReadStatus {
  COMPLETE,     // every line was read
  NOT_A_LABEL,  // line 1 is not a label line
  TABLE_FULL,   // reading stopped at a line that overflowed a table
  READ_ERROR,   // the source failed
};

ReadStatus read_program(PieceReader& reader, Collector& collector);

}  // namespace tallygrid
