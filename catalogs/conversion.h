// The unit conversion dialog and the conversion lines of a program.
#pragma once

#include <optional>
#include <string_view>

namespace korvane {

class Host;
struct Machine;

// The conversion with the table named by the label text: its units on the
// USER face, "Convert From __" and "Convert To __", then X times the factor
// (in program entry mode the three program lines instead).
void run_conversion_dialog(Machine& c, Host& host);

// A 'C', 'F' or 'D' line of a running program: load the table it names,
// take the unit to convert from, or convert X to the unit it names. A
// failure shows its message and halts the run.
void run_conversion_line(Machine& c, Host& host, char kind, std::string_view text);

// The unit number a line or the dialog names: its decimal number, or with
// IND the integer part of the data register (or stack cell, IND STK X)
// named after it. nullopt after message 4 (no such register) or 1 (alpha
// data).
std::optional<int> unit_number(Machine& c, Host& host, std::string_view text);

}  // namespace korvane
