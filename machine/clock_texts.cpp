// Date and time texts.
#include "machine/clock_texts.h"

#include <cstdio>
#include <string_view>

namespace korvane {

ClockTexts time_texts(const std::tm& t) {
  char number[48], display[48];
  std::snprintf(number, sizeof number, "%02d.%02d%02d", t.tm_hour, t.tm_min, t.tm_sec);
  // A 12-hour clock shows 12 for the hours 0 and 12 and less 12 for 13 to 23;
  // 0 to 11 are AM, 12 (noon) to 23 PM.
  int hour = t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12;
  std::snprintf(display, sizeof display, "%02d:%02d:%02d  %s", hour, t.tm_min, t.tm_sec, t.tm_hour >= 12 ? "PM" : "AM");
  return {number, display};
}

ClockTexts date_texts(const std::tm& t) {
  static constexpr std::string_view DAYS = " SUN MON TUE WED THU FRI SAT";
  char number[48], display[48];
  int year = t.tm_year + 1900;
  std::snprintf(number, sizeof number, "%02d.%02d%04d", t.tm_mon + 1, t.tm_mday, year);
  int wday = t.tm_wday >= 0 && t.tm_wday < 7 ? t.tm_wday : 0;
  std::snprintf(display, sizeof display, "%02d/%02d/%02d %.*s", t.tm_mon + 1, t.tm_mday, year % 100, 4,
                DAYS.data() + 4 * wday);
  return {number, display};
}

}  // namespace korvane
