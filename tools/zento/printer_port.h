// The calculator's first printer port, KORVANE_LPT1: a path (a file, device or
// FIFO, appended to) or "|command" (run by /bin/sh -c, fed on its input);
// "paper", the calculator's own paper, is no printer here.
#pragma once

#include <string>

namespace korvane::zento {

constexpr const char* FIRST_PORT_VARIABLE = "KORVANE_LPT1";
// The port value of the calculator's printer that prints onto its paper alone.
constexpr const char* PAPER_PORT = "paper";

// Sends the bytes to the port; empty, or the message when nothing was printed.
std::string print_to_first_port(const std::string& bytes);

}  // namespace korvane::zento
