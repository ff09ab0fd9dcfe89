// What the left-side windows remember between draws (never a copy of a value).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "console/text_screen.h"

namespace korvane {

struct WindowState {
  int stack_highlight_row = -1;    // the stack window row highlighted, -1 none
  int register_top = 0;            // the first register shown
  int register_highlight_row = 0;  // screen row of the highlighted line; 0 before the first draw
  int register_last = 0;           // the register last selected
  bool insert_mode = false;        // the field editor's insert/overwrite switch
  // What each open message box covers, the innermost last: a box opened over
  // another ("Line too long!" over "Reading PGM File") gives back the outer one.
  std::vector<std::array<Cell, 5 * 36>> message_box_saves;
  std::string search_pattern;  // the program editor's last Srch pattern
  std::string replacement;     // and its last Rpl text
  // The menu line waiting for a choice, which a click can choose from (empty: none).
  std::string_view menu_text;
  int menu_row = 0, menu_col = 0;
};

}  // namespace korvane
