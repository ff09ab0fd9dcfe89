// The stack and register functions: STO and the STO arithmetic, RCL, X<>,
// the stack rotations, ENTER, LASTX, the clearing functions, REGMOVE and REGSWAP.
#pragma once

namespace korvane {

class Calculator;

void STO(Calculator& c);
void ENTER(Calculator& c);          // ENTER↑

}  // namespace korvane
