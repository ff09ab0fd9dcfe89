// The display line from X, the display settings and their functions (FIX, SCI,
// ENG, DEC, BIN, OCT, HEX), and redrawing the screen around them.
#pragma once

#include <string>

#include "machine/format.h"

namespace korvane {

class Host;
struct Machine;

// A number in the current display format and digits, as VIEW and ARCL show it.
std::string format_in_display(const CalcState& st, double v);

// X as the display line shows it (an alpha X as its text; in another base
// its digits), without drawing anything.
std::string x_display_text(const CalcState& st);
// Redraws the display line from X and hands its text to the trace; skipped
// once when flag 82 is set.
void show_x(Machine& c, Host& host);

void FIX(Machine& c, Host& host);
void SCI(Machine& c, Host& host);
void ENG(Machine& c, Host& host);
void DEC(Machine& c, Host& host);
void BIN(Machine& c, Host& host);
void OCT(Machine& c, Host& host);
void HEX(Machine& c, Host& host);

}  // namespace korvane
