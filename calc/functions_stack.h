// The stack and register functions: STO and the STO arithmetic, RCL, X<>,
// the stack rotations, ENTER, LASTX, the clearing functions, REGMOVE and REGSWAP.
#pragma once

namespace korvane {

class Calculator;

void STO(Calculator& c);
void ST_PLUS(Calculator& c);
void ST_MINUS(Calculator& c);
void ST_TIMES(Calculator& c);
void ST_DIVIDE(Calculator& c);
void RCL(Calculator& c);
void X_EXCHANGE(Calculator& c);     // X<>
void X_EXCHANGE_Y(Calculator& c);   // X<>Y
void RDN(Calculator& c);
void R_UP(Calculator& c);           // R↑
void ENTER(Calculator& c);          // ENTER↑
void LASTX(Calculator& c);
void CLX(Calculator& c);
void CLST(Calculator& c);
void CLRG(Calculator& c);
void REGMOVE(Calculator& c);
void REGSWAP(Calculator& c);

}  // namespace korvane
