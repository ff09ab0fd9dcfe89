// The arithmetic and mathematical functions: arithmetic, powers, logarithms,
// trigonometry in the three angle modes, conversions, integer parts and
// rounding, the bitwise functions, percentages, FACT and the generator.
#pragma once

namespace korvane {

class Calculator;

// Hours to H.MMSSss and back.
double to_hms(double h);
double from_hms(double v);

}  // namespace korvane
