// The whole screen drawn again from the machine: the face, and the left side
// as the mode has it (the program editor, or the stack, register and flag
// windows).
#pragma once

namespace korvane {

class Calculator;

void redraw_screen(Calculator& c);
void redraw_calculator_side(Calculator& c);
// FLGSTAT: blanks the left side and draws its windows again.
void restore_left_side(Calculator& c);

}  // namespace korvane
