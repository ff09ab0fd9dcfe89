// The arithmetic and mathematical functions. Each checks its operands, computes
// in IEEE doubles and places the result through the stack primitives.
#include "calc/functions_math.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>

#include "calc/arguments.h"
#include "calc/display.h"
#include "machine/function_binding.h"
#include "machine/host.h"
#include "machine/machine.h"
#include "machine/messages.h"
#include "machine/stack.h"

namespace korvane {
namespace {

// Implements the calculator's numeric functions as static handlers that the table at the end pairs
// with their names. Most handlers pass a small lambda to one_operand, two_operand or two_keep_y,
// which check the operands, read them from the stack and place the answer. A lambda refuses an
// operand by returning nullopt, which becomes the data error message with no result placed.
// Powers, polar conversion, RND, SIGN and the generator place their results themselves. Shared
// state lives in the machine: the RAD and GRAD flags steer angle conversions, and RAN continues
// from the seed that SEED sets.
constexpr double TWO_PI = 6.283185307179586;
constexpr double PI_VALUE = 3.141592653589793;
constexpr double HALF_PI = 1.5707963267948966;
// Lets INT count a positive value a hair below a whole number as that number: 2.9999999999999996
// becomes 3. From 16 upwards doubles are spaced too widely for the addition to change anything.
constexpr double INT_CORRECTION = 1E-15;
constexpr double HMS_CORRECTION = 5E-13;
// A finite value just under the largest double, so that TAN at a right angle doesn't produce an
// infinity.
constexpr double TAN_AT_RIGHT_ANGLE = 1.79E308;

// Reads X without testing its type, so each caller first checks that X holds a number; SIGN does
// so with is_alpha.
double x_of(const Machine& c) { return c.st.x.value(); }
double y_of(const Machine& c) { return c.st.y.value(); }

// One-operand function: f answers the result, or nullopt for message 2.
template <class F>
void one_operand(Machine& c, Host& host, F f) {
  if (!require_number_x(c, host)) return;
  std::optional<double> r = f(x_of(c));
  // Returning here skips result_one, so a refused operand isn't replaced by a result.
  if (!r) return show_message(c, host, MSG_DATA_ERROR);
  result_one(c.st, *r);
}

// Two-operand function on (y, x) that drops the stack.
template <class F>
void two_operand(Machine& c, Host& host, F f) {
  if (!require_numbers_xy(c, host)) return;
  // Y goes in first, so lambdas read in keying order: 7 in Y and 2 in X give SUBTRACT 7 - 2 = 5.
  std::optional<double> r = f(y_of(c), x_of(c));
  if (!r) return show_message(c, host, MSG_DATA_ERROR);
  result_two(c.st, *r);
}

// Two-operand check, one-operand placement: Y stays.
template <class F>
void two_keep_y(Machine& c, Host& host, F f) {
  if (!require_numbers_xy(c, host)) return;
  result_one(c.st, f(y_of(c), x_of(c)));
}

// The exponential and logarithm report a range error on overflow and underflow.
bool range_error(double r) { return !std::isfinite(r) || std::fabs(r) < DBL_MIN; }

// The power rule: base 0 gives 0, exponent 0 gives 1, otherwise
// e^(ln|base| x |exponent|) with the sign and reciprocal applied. nullopt is a
// range error (message 2, result 0).
std::optional<double> power(double base, double exponent) {
  // This test must come before the exponent test: it settles 0 to the power 0 as 0, and it keeps a
  // zero base away from the logarithm and the reciprocal.
  if (base == 0) return 0.0;
  if (exponent == 0) return 1.0;
  // Works on magnitudes because the logarithm needs a positive argument. For 2 and -3 this gives
  // 8, and the reciprocal below turns it into 0.125.
  double r = std::exp(std::log(std::fabs(base)) * std::fabs(exponent));
  // Tested before the reciprocal, which therefore never divides by zero. It also means that 10 to
  // the power -400 is a range error, because 10 to the power 400 overflows.
  if (range_error(r)) return std::nullopt;
  if (exponent < 0) r = 1 / r;
  // An odd integer part of the exponent makes a negative base's result negative: -2 and 3 give -8.
  // For exponent -3 the remainder is -1, hence the comparison with 0 and not with 1.
  if (base < 0 && std::fmod(integer_part(exponent), 2.0) != 0) r = -r;
  return r;
}

// Places the result of power() for both callers: drop is true when the exponent and base both came
// from the stack, false when only X was used.
void place_power(Machine& c, Host& host, double base, double exponent, bool drop) {
  std::optional<double> r = power(base, exponent);
  // There is no return after the message: a range error still replaces the operands, with 0.
  if (!r) show_message(c, host, MSG_DATA_ERROR);
  if (drop) result_two(c.st, r.value_or(0.0));
  else result_one(c.st, r.value_or(0.0));
}

enum class Angle { Deg, Rad, Grad };

// The mode isn't stored on its own but derived from two flags. RAD is tested first and wins if
// both are set; with neither set the mode is degrees.
Angle angle_mode(const Machine& c) {
  if (c.flag(flag::RAD)) return Angle::Rad;
  if (c.flag(flag::GRAD)) return Angle::Grad;
  return Angle::Deg;
}

// TAN compares this result with constants for equality, so the order of multiplying and dividing
// matters: 90 degrees must come out as exactly HALF_PI.
double to_radians(const Machine& c, double v) {
  switch (angle_mode(c)) {
    case Angle::Deg: return v * TWO_PI / 360;
    case Angle::Grad: return v * TWO_PI / 400;
    case Angle::Rad: break;
  }
  return v;
}

// The inverse of to_radians, applied to results: in degrees an arc sine of HALF_PI becomes 90.
double from_radians(const Machine& c, double v) {
  switch (angle_mode(c)) {
    case Angle::Deg: return v * 360 / TWO_PI;
    case Angle::Grad: return v * 400 / TWO_PI;
    case Angle::Rad: break;
  }
  return v;
}

// The integer part of a double as a signed 32-bit value (modulo 2^32).
int32_t to_int32(double v) {
  // The remainder brings the value within 32 bits before the casts, since converting an
  // out-of-range double to an integer is undefined. 4294967301 becomes 5.
  double t = std::fmod(integer_part(v), 4294967296.0);
  // fmod keeps the sign of its operand, so negative values are moved up first: -1 becomes
  // 4294967295, which reads as -1 again once signed.
  if (t < 0) t += 4294967296.0;
  return static_cast<int32_t>(static_cast<uint32_t>(t));
}

// Writes both flags on each change so that the two modes exclude each other, and calls for the
// annunciator only once they are in place.
void set_angle_mode(Machine& c, Host& host, bool grad, bool rad) {
  set_flag(c, host, flag::GRAD, grad);
  set_flag(c, host, flag::RAD, rad);
  c.st.stack_lift = true;
  host.show_angle_annunciator();
}

}  // namespace

// Works on the magnitude and puts the sign back at the end. To H.MMSS, 2.5125 hours gives 0.5125 x
// 60 = 30.75, so 30 minutes and 45 seconds, and 2 + 0.30 + 0.0045 = 2.3045. With the bases
// exchanged, 2.3045 returns to 2.5125, apart from the tiny correction.
double regroup_hms(double v, double from_base, double to_base) {
  double a = std::fabs(v);
  double hours = integer_part(a);
  // The correction keeps whole minutes whole. The double nearest 1.15 lies slightly below it, so
  // its fraction times 100 is 14.99999...; without the correction that would split into 14 minutes
  // and almost 100 seconds, giving about 1.2611 hours, not 1.25.
  double t = (a - hours + HMS_CORRECTION) * from_base;
  double minutes = integer_part(t);
  double seconds = (t - minutes) * from_base;
  double r = hours + minutes / to_base + seconds / (to_base * to_base);
  return v < 0 ? -r : r;
}

static void ADD(Machine& c, Host& host) {
  two_operand(c, host, [](double y, double x) -> std::optional<double> { return y + x; });
}
static void SUBTRACT(Machine& c, Host& host) {
  two_operand(c, host, [](double y, double x) -> std::optional<double> { return y - x; });
}
static void MULTIPLY(Machine& c, Host& host) {
  two_operand(c, host, [](double y, double x) -> std::optional<double> { return y * x; });
}
static void DIVIDE(Machine& c, Host& host) {
  two_operand(c, host, [](double y, double x) -> std::optional<double> {
    // Catches 0 / 0 as well, so neither an infinity nor a NaN comes from a zero divisor.
    if (x == 0) return std::nullopt;
    return y / x;
  });
}

static void RECIPROCAL(Machine& c, Host& host) {
  one_operand(c, host, [](double x) -> std::optional<double> {
    if (x == 0) return std::nullopt;
    return 1 / x;
  });
}

static void SQRT(Machine& c, Host& host) {
  one_operand(c, host, [](double x) -> std::optional<double> {
    if (x < 0) return std::nullopt;
    return std::sqrt(x);
  });
}

static void SQUARE(Machine& c, Host& host) {
  one_operand(c, host, [](double x) -> std::optional<double> { return x * x; });
}

static void Y_POWER_X(Machine& c, Host& host) {
  // Doesn't use two_operand, because a range error here must still drop the stack and place 0.
  if (!require_numbers_xy(c, host)) return;
  place_power(c, host, y_of(c), x_of(c), true);
}

static void TEN_POWER_X(Machine& c, Host& host) {
  if (!require_number_x(c, host)) return;
  place_power(c, host, 10, x_of(c), false);
}

static void E_POWER_X(Machine& c, Host& host) {
  one_operand(c, host, [](double x) -> std::optional<double> {
    double r = std::exp(x);
    // Fails for X above about 709.8, where the exponential overflows, and below about -708.4,
    // where it falls under DBL_MIN.
    if (range_error(r)) return std::nullopt;
    return r;
  });
}

static void E_POWER_X_1(Machine& c, Host& host) {
  one_operand(c, host, [](double x) -> std::optional<double> {
    double r = std::exp(x);
    // The range test applies to the exponential before 1 is taken off. Testing the difference
    // would reject X = 0, whose correct answer is 0.
    if (range_error(r)) return std::nullopt;
    return r - 1;
  });
}

static void LN(Machine& c, Host& host) {
  one_operand(c, host, [](double x) -> std::optional<double> {
    if (x <= 0) return std::nullopt;
    return std::log(x);
  });
}

static void LOG(Machine& c, Host& host) {
  one_operand(c, host, [](double x) -> std::optional<double> {
    if (x <= 0) return std::nullopt;
    return std::log10(x);
  });
}

static void LN1_X(Machine& c, Host& host) {
  one_operand(c, host, [](double x) -> std::optional<double> {
    // The bound is -1 because the logarithm is taken of X + 1, which has to be positive.
    if (x <= -1) return std::nullopt;
    return std::log(x + 1);
  });
}

static void ABS(Machine& c, Host& host) {
  one_operand(c, host, [](double x) -> std::optional<double> { return std::fabs(x); });
}

static void PERCENT(Machine& c, Host& host) {
  // With 200 in Y and 15 in X the result is 30, and the 200 stays in Y ready for an addition or
  // subtraction.
  two_keep_y(c, host, [](double y, double x) { return x / 100 * y; });
}
static void PERCENT_CHANGE(Machine& c, Host& host) {
  // Y is the old value and X the new one: 80 and 100 give 25.
  two_keep_y(c, host, [](double y, double x) { return (x - y) * 100 / y; });
}

static void MOD(Machine& c, Host& host) {
  // Rounding the quotient down gives the result the sign of X: -7 and 3 give -7 + 9 = 2, while 7
  // and -3 give 7 - 9 = -2.
  two_operand(c, host, [](double y, double x) -> std::optional<double> { return y - std::floor(y / x) * x; });
}

static void FACT(Machine& c, Host& host) {
  one_operand(c, host, [](double x) -> std::optional<double> {
    // Starting at 1 answers 0 and 1 without entering the loop. The loop takes the magnitude and
    // drops the fraction, so 4.7 and -4 both give 24.
    double r = 1;
    // Stops once the product overflows, so a huge n ends at once.
    for (double k = std::floor(std::fabs(x)); k >= 2 && std::isfinite(r); k -= 1) r *= k;
    // 170 is the largest n with a finite product; beyond it r is infinite and goes to result_one
    // like that.
    return r;
  });
}

static void INT(Machine& c, Host& host) {
  one_operand(c, host, [](double x) -> std::optional<double> { return integer_part(x + INT_CORRECTION); });
}

static void FRC(Machine& c, Host& host) {
  one_operand(c, host, [](double x) -> std::optional<double> { return x - integer_part(x); });
}

// Rounds by formatting X with the current display settings and reading the text back, so the
// number agrees with what that format shows: 3.14159 with two fixed decimals becomes 3.14.
static void RND(Machine& c, Host& host) {
  if (!require_number_x(c, host)) return;
  FormatMarks marks = format_marks(c.st);
  std::string text = format_number(x_of(c), c.st.display_digits, display_format(c.st), {marks.point_is_dot, false});
  for (char& ch : text) {
    // strtod expects a point here; with a comma as the radix mark, "3,14" would be read as 3.
    if (ch == radix_mark(marks)) ch = '.';
  }
  result_one(c.st, std::strtod(text.c_str(), nullptr));
}

static void SIGN(Machine& c, Host&) {
  c.st.last_touched = 'x';
  // Text in X is a valid operand and gives 0, which is why there is no number check. Zero itself
  // counts as positive and gives 1.
  double r = c.st.x.is_alpha() ? 0.0 : x_of(c) >= 0 ? 1.0 : -1.0;
  result_one(c.st, r);
}

static void PI(Machine& c, Host&) { push_value(c.st, PI_VALUE); }

static void RAN(Machine& c, Host&) {
  // A linear congruential step. After SEED with 1 the new seed is 214013 + 2531011 = 2745024, and
  // the bits from 16 upwards give 41.
  c.st.seed = c.st.seed * 214013u + 2531011u;
  c.st.last_touched = 'x';
  // Drops the low 16 bits and keeps the next 15, so results are whole numbers from 0 to 32767, and
  // they replace X.
  result_one(c.st, static_cast<double>((c.st.seed >> 16) & 0x7FFF));
}

static void SEED(Machine& c, Host& host) {
  if (!require_number_x(c, host)) return;
  // Only the low 16 bits are kept, so 65537 starts the same sequence as 1. X itself isn't changed.
  c.st.seed = static_cast<uint32_t>(to_int32(x_of(c))) & 0xFFFF;
  c.st.stack_lift = true;
}

static void AND(Machine& c, Host& host) {
  // Both operands are reduced to signed 32-bit integers first; the result converts back to a
  // double exactly. 12 and 10 give 8.
  two_keep_y(c, host, [](double y, double x) { return double(to_int32(y) & to_int32(x)); });
}
static void OR(Machine& c, Host& host) {
  two_keep_y(c, host, [](double y, double x) { return double(to_int32(y) | to_int32(x)); });
}
static void XOR(Machine& c, Host& host) {
  two_keep_y(c, host, [](double y, double x) { return double(to_int32(y) ^ to_int32(x)); });
}
static void NOT(Machine& c, Host& host) {
  // Flips all 32 bits in two's complement, so 5 gives -6 and 0 gives -1.
  one_operand(c, host, [](double x) -> std::optional<double> { return double(~to_int32(x)); });
}

static void SHIFT_LEFT(Machine& c, Host& host) {
  int n = limit_argument(c, host, 0, 16);
  // The argument is finished before the operand check, so it is used up even when X is refused.
  finish_argument(c.st);
  one_operand(c, host, [n](double x) -> std::optional<double> {
    // Shifts as unsigned, so bits past the top are dropped, and then reads the sign from bit 31:
    // 1073741824 shifted by 1 gives -2147483648.
    return double(static_cast<int32_t>(static_cast<uint32_t>(to_int32(x)) << n));
  });
}

static void SHIFT_RIGHT(Machine& c, Host& host) {
  int n = limit_argument(c, host, 0, 16);
  finish_argument(c.st);
  // Shifts the signed value, so the sign is kept: -16 shifted by 2 gives -4.
  one_operand(c, host, [n](double x) -> std::optional<double> { return double(to_int32(x) >> n); });
}

static void SIN(Machine& c, Host& host) {
  one_operand(c, host, [&c, &host](double x) -> std::optional<double> { return std::sin(to_radians(c, x)); });
}
static void COS(Machine& c, Host& host) {
  one_operand(c, host, [&c, &host](double x) -> std::optional<double> { return std::cos(to_radians(c, x)); });
}

static void TAN(Machine& c, Host& host) {
  one_operand(c, host, [&c, &host](double x) -> std::optional<double> {
    double a = to_radians(c, x);
    // HALF_PI isn't exactly a right angle, so std::tan would give about 1.6E16 here. The test is
    // for equality, so neighbouring angles go on to std::tan.
    if (a == HALF_PI || a == -HALF_PI) return TAN_AT_RIGHT_ANGLE;
    // For the same reason std::tan of PI_VALUE would leave a tiny nonzero remainder.
    if (a == PI_VALUE || a == -PI_VALUE) return 0.0;
    return std::tan(a);
  });
}

static void SINH(Machine& c, Host& host) {
  one_operand(c, host, [&c, &host](double x) -> std::optional<double> { return std::sinh(to_radians(c, x)); });
}
static void COSH(Machine& c, Host& host) {
  one_operand(c, host, [&c, &host](double x) -> std::optional<double> { return std::cosh(to_radians(c, x)); });
}
static void TANH(Machine& c, Host& host) {
  one_operand(c, host, [&c, &host](double x) -> std::optional<double> { return std::tanh(to_radians(c, x)); });
}
static void ASIN(Machine& c, Host& host) {
  one_operand(c, host, [&c, &host](double x) -> std::optional<double> { return from_radians(c, std::asin(x)); });
}
static void ACOS(Machine& c, Host& host) {
  one_operand(c, host, [&c, &host](double x) -> std::optional<double> { return from_radians(c, std::acos(x)); });
}
static void ATAN(Machine& c, Host& host) {
  one_operand(c, host, [&c, &host](double x) -> std::optional<double> { return from_radians(c, std::atan(x)); });
}

static void D_R(Machine& c, Host& host) {
  // Uses degrees whatever the angle mode, unlike to_radians.
  one_operand(c, host, [](double x) -> std::optional<double> { return x * TWO_PI / 360; });
}
static void R_D(Machine& c, Host& host) {
  one_operand(c, host, [](double x) -> std::optional<double> { return x * 360 / TWO_PI; });
}

static void DEG(Machine& c, Host& host) { set_angle_mode(c, host, false, false); }
static void RAD(Machine& c, Host& host) { set_angle_mode(c, host, false, true); }
static void GRAD(Machine& c, Host& host) { set_angle_mode(c, host, true, false); }

// Takes the radius from X and the angle from Y, and leaves the x coordinate in X and the y
// coordinate in Y. Radius 2 at 30 degrees gives about 1.732 in X and 1 in Y.
static void P_R(Machine& c, Host& host) {
  if (!require_numbers_xy(c, host)) return;
  double r = x_of(c);
  double theta = to_radians(c, y_of(c));
  double new_y = r * std::sin(theta);
  check_finite(new_y);
  double new_x = r * std::cos(theta);
  check_finite(new_x);
  // Comes after both checks and before set_x, while X still holds the radius.
  save_last_x(c.st);
  c.st.y = ValueCell::number(new_y);
  set_x(c.st, new_x);
}

static void R_P(Machine& c, Host& host) {
  if (!require_numbers_xy(c, host)) return;
  double x = x_of(c), y = y_of(c);
  double theta;
  // The arc tangent alone covers just the right half-plane. On the left, half a turn is added or
  // subtracted by the sign of y: (-1, 1) gives 135 degrees and (-1, -1) gives -135. With x = 0 the
  // sign of y decides, without a division.
  if (x > 0) theta = std::atan(y / x);
  else if (x < 0) theta = y > 0 ? std::atan(y / x) + PI_VALUE : y == 0 ? PI_VALUE : std::atan(y / x) - PI_VALUE;
  else theta = y > 0 ? HALF_PI : y == 0 ? 0.0 : -HALF_PI;
  // Reached when x is negative and y is so slightly below 0 that the quotient vanishes beside
  // PI_VALUE; the angle then matches the one for y = 0.
  if (theta == -PI_VALUE) theta = PI_VALUE;
  double new_y = from_radians(c, theta);
  double new_x = std::sqrt(x * x + y * y);
  check_finite(new_y);
  check_finite(new_x);
  save_last_x(c.st);
  c.st.y = ValueCell::number(new_y);
  set_x(c.st, new_x);
}

static void HMS(Machine& c, Host& host) {
  one_operand(c, host, [](double x) -> std::optional<double> { return to_hms(x); });
}
static void HR(Machine& c, Host& host) {
  one_operand(c, host, [](double x) -> std::optional<double> { return from_hms(x); });
}
static void HMS_PLUS(Machine& c, Host& host) {
  // Adds in decimal hours, so minutes carry correctly: 1.30 and 0.45 become 1.5 + 0.75 = 2.25
  // hours, which is 2.15.
  two_operand(c, host, [](double y, double x) -> std::optional<double> { return to_hms(from_hms(y) + from_hms(x)); });
}
static void HMS_MINUS(Machine& c, Host& host) {
  two_operand(c, host, [](double y, double x) -> std::optional<double> { return to_hms(from_hms(y) - from_hms(x)); });
}

// This family's rows of the function table.
namespace {
// The name for SQUARE is written as two adjacent literals because a hex escape takes in all hex
// digits that follow; joined up, the 2 would become part of the escape.
constexpr FunctionBinding ROWS[] = {
    {"%", PERCENT},
    {"%CH", PERCENT_CHANGE},
    {"*", MULTIPLY},
    {"+", ADD},
    {"-", SUBTRACT},
    {"/", DIVIDE},
    {"1/X", RECIPROCAL},
    {"10\x18X", TEN_POWER_X},
    {"<<", SHIFT_LEFT},
    {">>", SHIFT_RIGHT},
    {"ABS", ABS},
    {"ACOS", ACOS},
    {"AND", AND},
    {"ASIN", ASIN},
    {"ATAN", ATAN},
    {"COS", COS},
    {"COSH", COSH},
    {"D-R", D_R},
    {"DEG", DEG},
    {"E\x18X", E_POWER_X},
    {"E\x18X-1", E_POWER_X_1},
    {"FACT", FACT},
    {"FRC", FRC},
    {"GRAD", GRAD},
    {"HMS", HMS},
    {"HMS+", HMS_PLUS},
    {"HMS-", HMS_MINUS},
    {"HR", HR},
    {"INT", INT},
    {"LN", LN},
    {"LN1+X", LN1_X},
    {"LOG", LOG},
    {"MOD", MOD},
    {"NOT", NOT},
    {"OR", OR},
    {"P-R", P_R},
    {"PI", PI},
    {"R-D", R_D},
    {"R-P", R_P},
    {"RAD", RAD},
    {"RAN#", RAN},
    {"RND", RND},
    {"SEED", SEED},
    {"SIGN", SIGN},
    {"SIN", SIN},
    {"SINH", SINH},
    {"SQRT", SQRT},
    {"TAN", TAN},
    {"TANH", TANH},
    {"X\x18"
     "2",
     SQUARE},
    {"XOR", XOR},
    {"Y\x18X", Y_POWER_X},
};
}  // namespace

// The span refers to a constant table with static lifetime, so callers may keep it.
std::span<const FunctionBinding> math_functions() { return ROWS; }

}  // namespace korvane
