// The arithmetic and mathematical functions: arithmetic, powers, logarithms,
// trigonometry in the three angle modes, conversions, integer parts and
// rounding, the bitwise functions, percentages, FACT and the generator.
#pragma once

namespace korvane {

class Calculator;

// Hours to H.MMSSss and back.
double to_hms(double h);
double from_hms(double v);

void ADD(Calculator& c);
void SUBTRACT(Calculator& c);
void MULTIPLY(Calculator& c);
void DIVIDE(Calculator& c);
void RECIPROCAL(Calculator& c);   // 1/X
void SQRT(Calculator& c);
void SQUARE(Calculator& c);       // X↑2
void Y_POWER_X(Calculator& c);    // Y↑X
void TEN_POWER_X(Calculator& c);  // 10↑X
void E_POWER_X(Calculator& c);    // E↑X
void E_POWER_X_1(Calculator& c);  // E↑X-1
void LN(Calculator& c);
void LOG(Calculator& c);
void LN1_X(Calculator& c);        // LN1+X
void ABS(Calculator& c);
void PERCENT(Calculator& c);      // %
void PERCENT_CHANGE(Calculator& c);  // %CH
void MOD(Calculator& c);
void FACT(Calculator& c);
void INT(Calculator& c);
void FRC(Calculator& c);
void RND(Calculator& c);
void SIGN(Calculator& c);
void PI(Calculator& c);
void RAN(Calculator& c);          // RAN#
void SEED(Calculator& c);
void AND(Calculator& c);
void OR(Calculator& c);
void XOR(Calculator& c);
void NOT(Calculator& c);
void SHIFT_LEFT(Calculator& c);   // <<
void SHIFT_RIGHT(Calculator& c);  // >>
void SIN(Calculator& c);
void COS(Calculator& c);
void TAN(Calculator& c);
void SINH(Calculator& c);
void COSH(Calculator& c);
void TANH(Calculator& c);
void ASIN(Calculator& c);
void ACOS(Calculator& c);
void ATAN(Calculator& c);
void D_R(Calculator& c);
void R_D(Calculator& c);
void DEG(Calculator& c);
void RAD(Calculator& c);
void GRAD(Calculator& c);
void P_R(Calculator& c);
void R_P(Calculator& c);
void HMS(Calculator& c);
void HR(Calculator& c);
void HMS_PLUS(Calculator& c);
void HMS_MINUS(Calculator& c);

}  // namespace korvane
