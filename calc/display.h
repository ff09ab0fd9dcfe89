// The display line from X, the display settings and their functions (FIX, SCI,
// ENG, DEC, BIN, OCT, HEX), and redrawing the screen around them.
#pragma once

#include <string>

#include "machine/format.h"

namespace korvane {

class Calculator;

// A number in the current display format and digits, as VIEW and ARCL show it.
std::string format_in_display(const CalcState& st, double v);

// X as the display line shows it (an alpha X as its text; in another base
// its digits), without drawing anything.
std::string x_display_text(const CalcState& st);
// Redraws the display line from X and hands its text to the trace; skipped
// once when flag 82 is set.
void show_x(Calculator& c);
// The whole screen again: the face, and the left side as the mode has it
// (the program editor, or the stack, register and flag windows).
void redraw_screen(Calculator& c);
void redraw_calculator_side(Calculator& c);
// FLGSTAT: blanks the left side and draws its windows again.
void restore_left_side(Calculator& c);

void FIX(Calculator& c);
void SCI(Calculator& c);
void ENG(Calculator& c);
void DEC(Calculator& c);
void BIN(Calculator& c);
void OCT(Calculator& c);
void HEX(Calculator& c);

}  // namespace korvane
