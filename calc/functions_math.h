// The arithmetic and mathematical functions: arithmetic, powers, logarithms,
// trigonometry in the three angle modes, conversions, integer parts and
// rounding, the bitwise functions, percentages, FACT and the generator.
#pragma once

namespace korvane {

class Host;
struct Machine;

// Hours to H.MMSSss and back through one regrouping:
// the hours and their fraction, with minutes and seconds counted in
// from_base become minutes and seconds in to_base (HMS: 60 to 100, HR: 100 to 60).
double regroup_hms(double v, double from_base, double to_base);
inline double to_hms(double hours) { return regroup_hms(hours, 60, 100); }
inline double from_hms(double hms) { return regroup_hms(hms, 100, 60); }

}  // namespace korvane
