// Date and time texts, from a fixed time and from the headless virtual clock.
#include <gtest/gtest.h>

#include "console/headless_console.h"
#include "machine/clock_texts.h"

namespace korvane {
namespace {

// Checks the number and display texts made from a broken-down time. at() builds such a time from
// plain calendar values, and the last test takes it from a console whose clock moves only by
// waiting.
std::tm at(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900, t.tm_mon = month - 1, t.tm_mday = day;
  t.tm_hour = hour, t.tm_min = minute, t.tm_sec = second;
  // Lets mktime decide on daylight saving; a fixed value could shift the hour.
  t.tm_isdst = -1;
  std::mktime(&t);  // fills the day of the week
  return t;
}

TEST(ClockTexts, TimeOnTheTwelveHourClock) {
  struct Case {
    int h, m, s;
    const char* number;
    const char* display;
  } cases[] = {
      {13, 5, 9, "13.0509", "01:05:09  PM"},
      {0, 15, 0, "00.1500", "12:15:00  AM"},
      {12, 15, 0, "12.1500", "12:15:00  PM"},
      {11, 59, 59, "11.5959", "11:59:59  AM"},
  };
  for (const auto& c : cases) {
    ClockTexts t = time_texts(at(2001, 1, 3, c.h, c.m, c.s));
    EXPECT_EQ(t.number, c.number);
    EXPECT_EQ(t.display, c.display);
  }
}

TEST(ClockTexts, DateWithTheDayOfTheWeek) {
  ClockTexts d = date_texts(at(1989, 1, 3, 10, 0, 0));
  EXPECT_EQ(d.number, "01.031989");
  EXPECT_EQ(d.display, "01/03/89  TUE");
  d = date_texts(at(2001, 1, 3, 10, 0, 0));
  EXPECT_EQ(d.number, "01.032001");
  EXPECT_EQ(d.display.substr(0, 8), "01/03/01");
}

TEST(ClockTexts, TheVirtualClockAdvancesWithWaits) {
  HeadlessConsole console({}, at(2026, 12, 22, 23, 59, 59));
  EXPECT_EQ(time_texts(console.local_time()).number, "23.5959");
  // The one second gained carries through midnight into the next date.
  console.wait_ticks(19);  // a little over a second
  EXPECT_EQ(date_texts(console.local_time()).number, "12.232026");
  EXPECT_EQ(time_texts(console.local_time()).number, "00.0000");
}

}  // namespace
}  // namespace korvane
