// The windows of the left side (stack, registers, flags), the window
// templates, the message box and the confirmation box.
#pragma once

#include <string_view>

namespace korvane {

class Screen;

// Window templates, by kind.
enum class WindowKind : int {
  Flags = 1,
  Stack = 2,
  Registers = 3,
  Face = 4,
  ProgramEditor = 5,
  CommentEditor = 6,
  None = 7,
  MessageBox = 8,
  ProgramStatus = 9,
  KeyHelp = 10,
  SearchFor = 11,
  ReplaceWith = 12,
  UserFace = 16
};

void draw_window(Screen& c, WindowKind kind, int row, int col);
void show_stack_window(Screen& c);
// n >= 0 selects and highlights register n; n < 0 redraws the current page.
// With SIZE below 14 the page is registers 0 to 13 and the lines at or above
// SIZE stay blank.
void show_register_window(Screen& c, int n);
// The next show_register_window redraws the whole page from register 0 (as
// after a memory is initialised).
void mark_register_window_for_redraw(Screen& c);
void draw_flag_cells(Screen& c);
void draw_flag_cell(Screen& c, int n);
void show_message_box(Screen& c, std::string_view text, bool on);
// Shows a message and waits: Y answers true, N or Backspace false.
// Closes every message box still open (an interrupt left them), innermost first.
void close_message_boxes(Screen& c);
bool confirm_box(Screen& c, std::string_view text);

}  // namespace korvane
