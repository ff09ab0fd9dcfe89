// Console-style output onto the text screen: text goes to a cursor that moves
// on, carriage return and line feed work, and the bottom line scrolls the
// rows from a chosen top row up.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/text_screen.h"

namespace korvane::keyinstall {

class Teletype {
 public:
  // Starts at the top left; rows from scroll_top to the last one scroll, rows above stay.
  Teletype(TextScreen& screen, uint8_t attr, int scroll_top = 0)
      : screen_(screen), attr_(attr), scroll_top_(scroll_top) {}

  void write(std::string_view text);
  // Leaves the screen's cursor at the teletype's.
  void place_cursor() { screen_.set_cursor(row_, col_); }
  void move_to(int row, int col) { row_ = row, col_ = col; }
  // Moves the cursor on by count columns, as though text had been written there.
  void advance(int count);
  int row() const { return row_; }
  int col() const { return col_; }

 private:
  void line_feed();

  TextScreen& screen_;
  uint8_t attr_;
  int scroll_top_;
  int row_ = 0;
  int col_ = 0;
};

}  // namespace korvane::keyinstall
