// The date and time functions: DATE and TIME from the console's clock, the
// calendar arithmetic of DATE+, DDAYS and DOW, and the date forms DMY and MDY.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "machine/clock_texts.h"
#include "machine/function_binding.h"
#include "machine/host.h"
#include "machine/machine.h"
#include "machine/messages.h"
#include "machine/stack.h"

namespace korvane {
namespace {

constexpr std::array<std::string_view, 7> DAY_NAMES = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};
// Day 0 of the day numbers, 1 January 1970, was a Thursday.
constexpr int64_t DAY_ZERO_WEEKDAY = 4;
// The integer parts a date or a day count may have. Beyond them no date of
// four-digit years can come out, and the arithmetic stays far from overflow.
constexpr double LARGEST_PART = 1e9;

int64_t floor_div(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
int64_t floor_mod(int64_t a, int64_t b) { return a - floor_div(a, b) * b; }

// The Gregorian calendar on 64-bit integers, for any year: the day number of
// year-month-day with month 1 to 12 and day 1 to 31, and back. Eras of 400
// years repeat exactly.
int64_t days_from_civil(int64_t y, int64_t m, int64_t d) {
  y -= m <= 2;
  int64_t era = floor_div(y, 400);
  int64_t yoe = y - era * 400;                                   // 0 to 399
  int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;  // 0 to 365, from 1 March
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;           // 0 to 146096
  return era * 146097 + doe - 719468;
}

struct CivilDate {
  int64_t year, month, day;
};

CivilDate civil_from_days(int64_t z) {
  z += 719468;
  int64_t era = floor_div(z, 146097);
  int64_t doe = z - era * 146097;
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  int64_t d = doy - (153 * mp + 2) / 5 + 1;
  int64_t m = mp < 10 ? mp + 3 : mp - 9;
  return {era * 400 + yoe + (m <= 2), m, d};
}

// The day number of a date whose month and day need not be in range: a month
// outside 1 to 12 counts on into the years around (13 is January of the next
// year, 0 December of the one before), a day beyond its month into the months
// after (30 February of a common year is 2 March), day 0 is the day before the 1st.
int64_t day_number(const CivilDate& d) {
  int64_t year = d.year + floor_div(d.month - 1, 12);
  int64_t month = floor_mod(d.month - 1, 12) + 1;
  return days_from_civil(year, month, 1) + d.day - 1;
}

// A date argument: MM.DDYYYY, or DD.MMYYYY with flag 31 set. False, with
// message 2, when its integer part is too large to be a month or a day.
bool decode_date(Machine& c, Host& host, double v, CivilDate& out) {
  double a = integer_part(v);
  if (std::fabs(a) > LARGEST_PART) {
    show_message(c, host, MSG_DATA_ERROR);
    return false;
  }
  double t = (v - a) * 100 + 0.0000001;
  double b = integer_part(t);
  double year = integer_part((t - b) * 10000);
  auto ai = static_cast<int64_t>(a), bi = static_cast<int64_t>(b);
  out.year = static_cast<int64_t>(year);
  out.month = c.flag(flag::DATE_DMY) ? bi : ai;
  out.day = c.flag(flag::DATE_DMY) ? ai : bi;
  return true;
}

// MM.DDYYYY whatever flag 31 holds, rounded once.
double compose_date(const CivilDate& d) {
  return static_cast<double>(d.month * 1000000 + d.day * 10000 + d.year) / 1000000.0;
}

bool program_running(const Machine& c) { return c.flag(flag::RUNNING); }

// DATE and TIME: the texts of the console's clock, shown in the box when no
// program runs, then the number pushed.
void push_clock(Machine& c, Host& host, const ClockTexts& texts) {
  if (!program_running(c)) host.confirm_box(texts.display);
  push_value(c.st, std::strtod(texts.number.c_str(), nullptr));
  c.st.stack_lift = true;
}

void DATE(Machine& c, Host& host) { push_clock(c, host, date_texts(host.local_time())); }
void TIME(Machine& c, Host& host) { push_clock(c, host, time_texts(host.local_time())); }

// The date X days after the date in Y.
void DATE_PLUS(Machine& c, Host& host) {
  if (!require_numbers_xy(c, host)) return;
  CivilDate from;
  if (!decode_date(c, host, c.st.y.value(), from)) return;
  double n = integer_part(c.st.x.value());
  if (std::fabs(n) > LARGEST_PART) return show_message(c, host, MSG_DATA_ERROR);
  CivilDate to = civil_from_days(day_number(from) + static_cast<int64_t>(n));
  // A year of more than four digits has no MM.DDYYYY form.
  if (to.year < 0 || to.year > 9999) return show_message(c, host, MSG_DATA_ERROR);
  result_two(c.st, compose_date(to));
}

// The days from the date in Y to the date in X.
void DDAYS(Machine& c, Host& host) {
  if (!require_numbers_xy(c, host)) return;
  CivilDate first, second;
  if (!decode_date(c, host, c.st.y.value(), first) || !decode_date(c, host, c.st.x.value(), second)) return;
  result_two(c.st, static_cast<double>(day_number(second) - day_number(first)));
}

// The day of the week, 0 Sunday to 6 Saturday, its name shown when no program runs.
void DOW(Machine& c, Host& host) {
  if (!require_number_x(c, host)) return;
  CivilDate d;
  if (!decode_date(c, host, c.st.x.value(), d)) return;
  int64_t weekday = floor_mod(day_number(d) + DAY_ZERO_WEEKDAY, 7);
  if (!program_running(c)) host.confirm_box(DAY_NAMES[static_cast<size_t>(weekday)]);
  result_one(c.st, static_cast<double>(weekday));
}

void DMY(Machine& c, Host& host) {
  c.st.stack_lift = true;
  set_flag(c, host, flag::DATE_DMY, true);
}

void MDY(Machine& c, Host& host) {
  c.st.stack_lift = true;
  set_flag(c, host, flag::DATE_DMY, false);
}

}  // namespace

// This family's rows of the function table.
namespace {
constexpr FunctionBinding ROWS[] = {
    {"DATE", DATE}, {"DATE+", DATE_PLUS}, {"DDAYS", DDAYS}, {"DMY", DMY}, {"DOW", DOW}, {"MDY", MDY}, {"TIME", TIME},
};
}  // namespace

std::span<const FunctionBinding> date_functions() { return ROWS; }

}  // namespace korvane
