// DATE, TIME, DATE+, DDAYS, DOW, DMY and MDY; the calendar checked against the
// standard library's own civil calendar over many random dates.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <random>
#include <string>

#include "app/function_table.h"
#include "support/headless.h"

namespace korvane {
namespace {

using testing::run_keys;
using testing::run_keys_at;

std::string xeq(std::string_view name) { return "k{F9}" + std::string(name) + "{Enter}"; }

// A calculator whose handlers the test calls directly, with a program
// "running" so that no box waits for a key.
struct DateCalls {
  testing::Run run = run_keys("");
  Calculator& c() { return *run.calc; }
  double call(std::string_view name, double y, double x, bool dmy) {
    c().st.flags[flag::DATE_DMY] = dmy;
    c().st.flags[flag::RUNNING] = 1;
    c().st.y = ValueCell::number(y);
    c().st.x = ValueCell::number(x);
    find_function(name)->handler(c(), c());
    c().st.flags[flag::RUNNING] = 0;
    return c().st.x.value();
  }
};

struct DateCase {
  const char* name;
  bool dmy;
  double y, x, result;
};

TEST(DateFunctions, TheEdgeCases) {
  const DateCase cases[] = {
      {"DOW", false, 0, 1.011989, 0},
      {"DOW", false, 0, 2.292000, 2},
      {"DOW", true, 0, 29.022000, 2},
      {"DOW", false, 0, 7.041776, 4},
      {"DOW", false, 0, 1.010001, 1},
      {"DOW", false, 0, 13.011999, 6},  // month 13: 1 January 2000
      {"DDAYS", false, 12.312000, 1.012001, 1},
      {"DDAYS", false, 1.012001, 12.312000, -1},
      {"DDAYS", false, 1.011950, 1.012000, 18262},
      {"DDAYS", false, 2.302001, 3.022001, 0},
      {"DDAYS", false, 1.010001, 12.319999, 3652058},  // far past 16 bits, no wrap
      {"DDAYS", true, 1.011900, 1.012100, 73049},
      {"DDAYS", false, 0.011999, 12.011998, 0},  // month 0 is December of the year before
      {"DATE+", false, 2.282000, 1, 2.292000},
      {"DATE+", false, 12.311999, 1, 1.012000},
      {"DATE+", false, 3.011999, -1, 2.281999},
      {"DATE+", true, 28.022000, 1, 2.292000},
      {"DATE+", false, 2.282001, 1, 3.012001},
      {"DATE+", false, 2.282100, 1, 3.012100},
      {"DATE+", false, 1.012000, 40000, 7.082109},  // more than 16 bits of days
      {"DATE+", false, 1.012000, 1.9, 1.022000},
      {"DATE+", false, 2.302001, 0, 3.022001},
  };
  DateCalls d;
  for (const auto& t : cases) {
    EXPECT_DOUBLE_EQ(d.call(t.name, t.y, t.x, t.dmy), t.result) << t.name << " " << t.y << " " << t.x;
  }
}

// The independent calendar: std::chrono's civil dates. A day beyond its month
// counts on from the 1st; a month outside 1 to 12 from the year's months.
std::chrono::sys_days reference_day(int year, int month, int day) {
  using namespace std::chrono;
  year_month ym = std::chrono::year{year} / January + months{month - 1};
  return sys_days{ym / 1} + days{day - 1};
}

// A date number of the form, with the given parts.
double date_number(int first, int second, int year) { return (first * 1e6 + second * 1e4 + year) / 1e6; }

TEST(DateFunctions, AgreeWithAnIndependentCalendarOverRandomDates) {
  using namespace std::chrono;
  std::mt19937 random(20261224);
  std::uniform_int_distribution<int> year_of(1000, 8999), month_of(1, 12), day_of(1, 31), wide_day(1, 99),
      offset_of(-300000, 300000), form_of(0, 1);
  DateCalls d;
  for (int i = 0; i < 1500; ++i) {
    bool dmy = form_of(random) == 1;
    int y1 = year_of(random), m1 = month_of(random), day1 = (i % 5 == 0 ? wide_day : day_of)(random);
    int y2 = year_of(random), m2 = month_of(random), day2 = day_of(random);
    double date1 = dmy ? date_number(day1, m1, y1) : date_number(m1, day1, y1);
    double date2 = dmy ? date_number(day2, m2, y2) : date_number(m2, day2, y2);
    sys_days ref1 = reference_day(y1, m1, day1), ref2 = reference_day(y2, m2, day2);
    SCOPED_TRACE(std::to_string(date1) + " " + std::to_string(date2) + (dmy ? " DMY" : " MDY"));

    EXPECT_EQ(d.call("DDAYS", date1, date2, dmy), (ref2 - ref1).count());
    EXPECT_EQ(d.call("DOW", 0, date1, dmy), weekday{ref1}.c_encoding());

    int n = offset_of(random);
    year_month_day sum{ref1 + days{n}};
    double expected = date_number(static_cast<int>(unsigned{sum.month()}), static_cast<int>(unsigned{sum.day()}),
                                  static_cast<int>(sum.year()));
    EXPECT_DOUBLE_EQ(d.call("DATE+", date1, n, dmy), expected);
  }
}

TEST(DateFunctions, ResultRulesAndBadInput) {
  // DATE+ and DDAYS drop the stack and save LAST X; DOW replaces X.
  DateCalls d;
  d.c().st.z = ValueCell::number(9);
  d.call("DDAYS", 1.012000, 2.012000, false);
  EXPECT_DOUBLE_EQ(d.c().st.x.value(), 31);
  EXPECT_DOUBLE_EQ(d.c().st.y.value(), 9);
  EXPECT_DOUBLE_EQ(d.c().st.last_x.value(), 2.012000);

  // With no program running, DOW shows the day's name in the box; the
  // result follows once the box is dismissed.
  auto shown = run_keys("1.011989" + xeq("DOW"));
  EXPECT_NE(shown.text(4, 26, 34).find("Sunday"), std::string::npos);
  auto dow = run_keys("1.011989" + xeq("DOW") + "{BSpace}");
  EXPECT_DOUBLE_EQ(dow.x(), 0);
  EXPECT_DOUBLE_EQ(dow.st().last_x.value(), 1.011989);

  struct Bad {
    std::string keys;
    const char* message;
  };
  const Bad bad[] = {
      {"{F9}A{F9}" + xeq("ASTO") + ".x" + xeq("DOW"), "ALPHA DATA! "},
      {"{F9}A{F9}" + xeq("ASTO") + ".x" + "1" + xeq("DDAYS"), "ALPHA DATA! "},
      {"1p20{Enter}" + xeq("DOW"), "DATA ERROR! "},
      {"1.012000{Enter}1p20" + xeq("DATE+"), "DATA ERROR! "},
      {"12.319999{Enter}1" + xeq("DATE+"), "DATA ERROR! "},  // no five-digit year
  };
  for (const auto& t : bad) {
    auto run = run_keys(t.keys + "{BSpace}");
    EXPECT_EQ(run.st().message_text, t.message) << t.keys;
  }
}

TEST(DateFunctions, DateAndTimeReadTheConsoleClock) {
  std::tm clock{};
  clock.tm_year = 1989 - 1900;
  clock.tm_mon = 0;
  clock.tm_mday = 3;
  clock.tm_min = 30;
  clock.tm_isdst = -1;
  auto date_box = run_keys_at(clock, xeq("DATE"));
  EXPECT_NE(date_box.text(4, 26, 34).find("01/03/89  TUE"), std::string::npos) << date_box.text(4, 26, 34);
  auto time_box = run_keys_at(clock, xeq("TIME"));
  EXPECT_NE(time_box.text(4, 26, 34).find("12:30:00  AM"), std::string::npos) << time_box.text(4, 26, 34);

  auto run = run_keys_at(clock, "7" + xeq("DMY") + xeq("DATE") + "{BSpace}");
  EXPECT_DOUBLE_EQ(run.x(), 1.031989);  // MM.DDYYYY whatever flag 31 holds
  EXPECT_DOUBLE_EQ(run.st().y.value(), 7);
  EXPECT_DOUBLE_EQ(run.st().last_x.value(), 0);  // pushed: LAST X untouched
  EXPECT_TRUE(run.calc->flag(flag::DATE_DMY));
  run.keys(xeq("MDY") + xeq("TIME") + "{BSpace}");
  EXPECT_DOUBLE_EQ(run.x(), 0.3);
  EXPECT_DOUBLE_EQ(run.st().y.value(), 1.031989);
  EXPECT_FALSE(run.calc->flag(flag::DATE_DMY));

  // In a running program nothing waits for a key.
  std::ofstream("PGM/CLOCK.PGM", std::ios::binary) << "LCLOCK\r\nSTIME\r\nSDATE\r\nSEND\r\n";
  auto program = run_keys_at(clock, xeq("CLOCK"));
  EXPECT_DOUBLE_EQ(program.x(), 1.031989);
  EXPECT_DOUBLE_EQ(program.st().y.value(), 0.3);
}

}  // namespace
}  // namespace korvane
