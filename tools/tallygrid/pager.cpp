// Page headers and the date and time text of the report.
#include "tools/tallygrid/pager.h"

#include <cstdio>

namespace tallygrid {

// The call that opens a page resets the count to 0, so 55 more calls fit before the next break.
// Starting at PAST_PAGE makes the first call open page 1.
void Pager::check() {
  if (!setup_.paged) return;
  if (++line_ <= PAGE_LINES) return;
  line_ = 0;
  ++page_;
  out_ += '\f';
  out_ += "FILE: " + setup_.file_name + "    ";
  out_ += setup_.date_text + ",  ";
  out_ += " PAGE: " + std::to_string(page_) + "\n\n";
}

// Never breaks the page itself; an overrun takes effect at the next check.
void Pager::advance(int lines) {
  if (setup_.paged) line_ += lines;
}

void Pager::end_page() {
  if (setup_.paged) line_ = PAST_PAGE;
}

std::string date_text(const std::tm& stamp) {
  char text[96];
  // tm_year counts from 1900, so 124 prints as 24; adding 100 keeps earlier years positive, as -1
  // gives 99.
  std::snprintf(text, sizeof text, "%d-%d-%02d,  %d:%02d:%02d", stamp.tm_mon + 1, stamp.tm_mday,
                (stamp.tm_year % 100 + 100) % 100, stamp.tm_hour, stamp.tm_min, stamp.tm_sec);
  return text;
}

}  // namespace tallygrid
