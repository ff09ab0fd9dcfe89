// show_x and the display functions.
#include "calc/display.h"

#include <cmath>
#include <span>

#include "calc/arguments.h"
#include "app/calculator.h"
#include "machine/function_binding.h"
#include "machine/messages.h"
#include "machine/stack.h"
#include "dialogs/program_editor.h"
#include "screen/face.h"
#include "screen/windows.h"

namespace korvane {

std::string format_in_display(const CalcState& st, double v) {
  return format_number(v, st.display_digits, display_format(st), format_marks(st));
}

std::string x_display_text(const CalcState& st) {
  if (st.x.is_alpha()) return st.x.text();
  if (st.base != 10) {
    if (auto digits = base_text(st.x.value(), st.base)) return base_display_text(*digits);
  }
  return display_text_decimal(st.x.value(), st.display_digits, display_format(st), format_marks(st));
}

void show_x(Calculator& c) {
  if (c.flag(flag::SKIP_SHOW_X)) {
    c.st.flags[flag::SKIP_SHOW_X] = 0;
    return;
  }
  if (!c.st.x.is_alpha() && c.st.base != 10 && !base_text(c.st.x.value(), c.st.base)) {
    // X cannot be shown in this base: back to decimal, X cleared.
    c.st.base = 10;
    c.st.x = ValueCell::number(0);
    show_message(c, MSG_OUT_OF_RANGE);
    show_base_annunciator(c);
  }
  std::string text = x_display_text(c.st);
  trace_hook(c.print, c.st, text);
  clear_display_line(c.screen, DISPLAY_ROW);
  c.screen.write_chars(DISPLAY_ROW, DISPLAY_COL, text);
  c.screen.fill_attr(DISPLAY_ROW, DISPLAY_COL, DISPLAY_CELLS, c.colours[Role::Messages]);
  c.screen.set_cursor(DISPLAY_ROW, DISPLAY_COL);
}

// FIX, SCI and ENG: the format first, then the digit count from the argument.
static void set_display(Calculator& c, int format) {
  c.st.display_format = static_cast<int16_t>(format);
  sync_display_flags(c.st);
  int digits = 0;
  if (c.st.stack_argument && !c.st.indirect) {
    digits = 0;  // a stack letter counts as the direct value 0
  } else if (c.st.indirect) {
    // FIX IND 05 takes its digit count from R05 itself.
    const ValueCell* cell = argument_direct_cell(c);
    if (cell && cell->is_alpha()) show_message(c, MSG_ALPHA_DATA);
    if (!cell || cell->is_alpha()) return finish_argument(c.st);
    double v = cell->value();
    digits = v > 15 ? 15 : v < 0 ? 0 : static_cast<int>(integer_part(v));
  } else {
    digits = c.st.argument > 15 ? 15 : c.st.argument < 0 ? 0 : c.st.argument;
  }
  finish_argument(c.st);
  c.st.display_digits = static_cast<int16_t>(digits);
  sync_display_flags(c.st);
  show_mode_annunciators(c);
}

void FIX(Calculator& c) { set_display(c, 1); }
void SCI(Calculator& c) { set_display(c, 2); }
void ENG(Calculator& c) { set_display(c, 0); }

static void set_base(Calculator& c, int base) {
  c.st.base = static_cast<int16_t>(base);
  c.st.stack_lift = true;
}

void DEC(Calculator& c) { set_base(c, 10); }
void BIN(Calculator& c) { set_base(c, 2); }
void OCT(Calculator& c) { set_base(c, 8); }
void HEX(Calculator& c) { set_base(c, 16); }

// Shows the stack, registers and flags again, as Alt+F2 does.
void FLGSTAT(Calculator& c) {
  restore_left_side(c);
  c.st.stack_lift = true;
}

void redraw_calculator_side(Calculator& c) {
  draw_window(c, WindowKind::Flags, 10, 33);
  draw_window(c, WindowKind::Stack, 0, 0);
  draw_window(c, WindowKind::Registers, 8, 0);
  c.st.last_touched = 'x';
  show_stack_window(c);
  draw_flag_cells(c);
  show_x(c);
  show_register_window(c, -1);
  show_function_key_line(c, FunctionKeyLine::Calculator);
  refresh_lock_indicators(c);
}

void redraw_screen(Calculator& c) {
  draw_face_frame(c);
  set_keyboard_mode(c, c.st.keyboard_mode);
  if (c.program_mode_screen()) {
    draw_window(c, WindowKind::ProgramEditor, 0, 0);
    draw_window(c, WindowKind::ProgramStatus, 20, 0);
    show_function_key_line(c, FunctionKeyLine::ProgramEditor);
    draw_program_listing(c);
  } else {
    redraw_calculator_side(c);
  }
}

void restore_left_side(Calculator& c) {
  c.screen.clear_rect(0, 0, 23, 46);
  redraw_calculator_side(c);
}

// This family's rows of the function table.
namespace {
constexpr FunctionBinding ROWS[] = {
    {"BIN", BIN}, {"DEC", DEC}, {"ENG", ENG}, {"FIX", FIX}, {"FLGSTAT", FLGSTAT}, {"HEX", HEX},
    {"OCT", OCT}, {"SCI", SCI},
};
}  // namespace

std::span<const FunctionBinding> display_functions() { return ROWS; }

}  // namespace korvane
