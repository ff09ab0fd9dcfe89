// Unit conversion tables: the loaded table of up to nine units with the
// factor of every ordered pair, and the reader of the .CNV text files.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "machine/conversion_table.h"

namespace korvane {

class Host;
struct Machine;

// Reads a table file: the unit count (1 to 9), the unit names, then the
// factors row by row; ';' lines are comments wherever they stand. True and
// `table` replaced only when the whole table was read and every factor is a
// finite number; otherwise `table` is left as it was.
bool read_conversion_table(std::FILE* f, ConversionTable& table);

// Loads the table named by the label text from the conversion directory
// into the calculator. A missing file shows "NONEXISTENT! " (except in
// program entry mode); a failed load keeps the table loaded before.
bool load_conversion_table(Machine& c, Host& host);

}  // namespace korvane
