// The whole screen drawn again from the machine, and its left side.
#include "app/redraw.h"

#include "app/calculator.h"
#include "dialogs/program_editor.h"
#include "screen/face.h"
#include "screen/windows.h"

namespace korvane {

// Draws the calculator's screen from its stored state. redraw_calculator_side is the part shared
// by restore_left_side and by redraw_screen outside program mode; it draws the window frames
// before the contents shown in them.
void redraw_calculator_side(Calculator& c) {
  draw_window(c, WindowKind::Flags, 10, 33);
  draw_window(c, WindowKind::Stack, 0, 0);
  draw_window(c, WindowKind::Registers, 8, 0);
  c.st.last_touched = 'x';
  c.show_stack_window();
  c.draw_flag_cells();
  c.show_x();
  c.show_register_window(-1);
  c.show_function_key_line(FunctionKeyLine::Calculator);
  c.refresh_lock_indicators();
}

void redraw_screen(Calculator& c) {
  draw_face_frame(c);
  // The stored mode is passed back in, which also sets that mode's flags again; this is why
  // show_restored keeps a copy of st around the redraw.
  c.set_keyboard_mode(c.st.keyboard_mode);
  if (c.program_mode_screen()) {
    draw_window(c, WindowKind::ProgramEditor, 0, 0);
    draw_window(c, WindowKind::ProgramStatus, 20, 0);
    c.show_function_key_line(FunctionKeyLine::ProgramEditor);
    draw_program_listing(c);
  } else {
    redraw_calculator_side(c);
  }
}

void restore_left_side(Calculator& c) {
  c.screen.clear_rect(0, 0, 23, 46);
  redraw_calculator_side(c);
}

}  // namespace korvane
