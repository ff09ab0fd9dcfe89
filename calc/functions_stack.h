// The stack and register functions: STO and the STO arithmetic, RCL, X<>,
// the stack rotations, ENTER, LASTX, the clearing functions, REGMOVE and REGSWAP.
#pragma once

namespace korvane {

class Host;
struct Machine;

void STO(Machine& c, Host& host);
void ENTER(Machine& c, Host& host);  // ENTER↑

}  // namespace korvane
