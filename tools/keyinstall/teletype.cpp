// The scrolling console writer.
#include "tools/keyinstall/teletype.h"

#include <vector>

namespace korvane::keyinstall {

// Writes characters at a cursor of its own. write passes each printed character on to advance,
// which wraps at the right edge through line_feed; line_feed moves down or, on the last row,
// shifts the rows from scroll_top_ up by one.
void Teletype::line_feed() {
  if (row_ < TextScreen::ROWS - 1) {
    ++row_;
    return;
  }
  std::vector<Cell> line(TextScreen::COLS);
  // Going from the top down copies each row before it is overwritten.
  for (int r = scroll_top_; r < TextScreen::ROWS - 1; ++r) {
    screen_.save_cells(r + 1, 0, TextScreen::COLS, line.data());
    screen_.restore_cells(r, 0, TextScreen::COLS, line.data());
  }
  screen_.clear_rect(TextScreen::ROWS - 1, 0, TextScreen::ROWS - 1, TextScreen::COLS - 1);
  screen_.fill_attr(TextScreen::ROWS - 1, 0, TextScreen::COLS, attr_);
}

void Teletype::advance(int count) {
  col_ += count;
  // A count of several lines wraps, and if need be scrolls, once per line.
  while (col_ >= TextScreen::COLS) {
    col_ -= TextScreen::COLS;
    line_feed();
  }
}

void Teletype::write(std::string_view text) {
  for (char c : text) {
    if (c == '\r') {
      col_ = 0;
    } else if (c == '\n') {
      line_feed();
    } else {
      screen_.at(row_, col_) = Cell{static_cast<uint8_t>(c), attr_};
      advance(1);
    }
  }
}

}  // namespace korvane::keyinstall
