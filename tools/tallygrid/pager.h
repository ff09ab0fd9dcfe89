// Pages a report for the printer: counts its lines and starts each page with a
// form feed and a header naming the file, its date and time, and the page.
#pragma once

#include <ctime>
#include <string>
#include <utility>

namespace tallygrid {

struct PageSetup {
  bool paged = false;     // only a report on standard output is paged
  std::string file_name;  // the input file as named on the command line
  std::string date_text;  // the input file's date and time (date_text below)
};

class Pager {
 public:
  Pager(std::string& out, PageSetup setup) : out_(out), setup_(std::move(setup)) {}

  // Counts one more line; past the last line of a page starts a new page.
  void check();
  void advance(int lines);
  // Ends the page: the next check starts a new one. Lines written before that
  // check stay at the foot of the page that ends.
  void end_page();

 private:
  static constexpr int PAGE_LINES = 55;
  static constexpr int PAST_PAGE = 60;

  std::string& out_;
  PageSetup setup_;
  int line_ = PAST_PAGE;
  int page_ = 0;
};

// "12-22-24,  9:05:07": month-day-year with the year's last two digits, then
// hour:minute:second with the minute and second in two digits.
std::string date_text(const std::tm& stamp);

}  // namespace tallygrid
