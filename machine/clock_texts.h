// The date and time texts of a local time, as DATE, TIME and the clock show them.
#pragma once

#include <ctime>
#include <string>

namespace korvane {

struct ClockTexts {
  std::string number;   // HH.MMSS or MM.DDYYYY
  std::string display;  // hh:mm:ss and AM/PM, or MM/DD/YY and the day
};

// HH.MMSS on the 24-hour clock; hh:mm:ss, two blanks, AM or PM.
ClockTexts time_texts(const std::tm& t);
// MM.DDYYYY; MM/DD/YY, a blank, and the day of the week in four characters.
ClockTexts date_texts(const std::tm& t);

}  // namespace korvane
