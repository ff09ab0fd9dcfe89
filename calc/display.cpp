// show_x and the display functions.
#include "calc/display.h"

#include <cmath>
#include <span>

#include "calc/arguments.h"
#include "machine/function_binding.h"
#include "machine/host.h"
#include "machine/machine.h"
#include "machine/messages.h"
#include "machine/stack.h"

namespace korvane {

// Turns X into display text and draws it, keeps the display settings, and rebuilds the screen
// around them. x_display_text only computes, so copying can share it, while show_x also repairs a
// base that X does not fit, feeds the trace and draws. The format functions store their setting in
// CalcState and mirror it into the flags; the base functions store only the base. Redrawing goes
// from the outside in: frame, windows, then their contents.
std::string format_in_display(const CalcState& st, double v) {
  return format_number(v, st.display_digits, display_format(st), format_marks(st));
}

std::string x_display_text(const CalcState& st) {
  if (st.x.is_alpha()) return st.x.text();
  if (st.base != 10) {
    // A value without digits in this base falls through to the decimal text. show_x rules that
    // case out beforehand, but other callers may meet it.
    if (auto digits = base_text(st.x.value(), st.base)) return base_display_text(*digits);
  }
  return display_text_decimal(st.x.value(), st.display_digits, display_format(st), format_marks(st));
}

void show_x(Machine& c, Host& host) {
  if (c.flag(flag::SKIP_SHOW_X)) {
    c.st.flags[flag::SKIP_SHOW_X] = 0;
    return;
  }
  if (!c.st.x.is_alpha() && c.st.base != 10 && !base_text(c.st.x.value(), c.st.base)) {
    // X cannot be shown in this base: back to decimal, X cleared.
    c.st.base = 10;
    c.st.x = ValueCell::number(0);
    show_message(c, host, MSG_OUT_OF_RANGE);
    host.show_base_annunciator();
  }
  std::string text = x_display_text(c.st);
  trace_hook(c.print_state, c.st, text);
  host.draw_display(text);
}

// FIX, SCI and ENG: the format first, then the digit count from the argument.
static void set_display(Machine& c, Host& host, int format) {
  c.st.display_format = static_cast<int16_t>(format);
  sync_display_flags(c.st);
  int digits = 0;
  if (c.st.stack_argument && !c.st.indirect) {
    digits = 0;  // a stack letter counts as the direct value 0
  } else if (c.st.indirect) {
    // FIX IND 05 takes its digit count from R05 itself.
    const ValueCell* cell = argument_direct_cell(c, host);
    if (cell && cell->is_alpha()) show_message(c, host, MSG_ALPHA_DATA);
    if (!cell || cell->is_alpha()) return finish_argument(c.st);
    double v = cell->value();
    digits = v > 15 ? 15 : v < 0 ? 0 : static_cast<int>(integer_part(v));
  } else {
    digits = c.st.argument > 15 ? 15 : c.st.argument < 0 ? 0 : c.st.argument;
  }
  finish_argument(c.st);
  c.st.display_digits = static_cast<int16_t>(digits);
  sync_display_flags(c.st);
  host.show_mode_annunciators();
}

void FIX(Machine& c, Host& host) { set_display(c, host, 1); }
void SCI(Machine& c, Host& host) { set_display(c, host, 2); }
void ENG(Machine& c, Host& host) { set_display(c, host, 0); }

static void set_base(Machine& c, Host&, int base) {
  c.st.base = static_cast<int16_t>(base);
  c.st.stack_lift = true;
}

void DEC(Machine& c, Host& host) { set_base(c, host, 10); }
void BIN(Machine& c, Host& host) { set_base(c, host, 2); }
void OCT(Machine& c, Host& host) { set_base(c, host, 8); }
void HEX(Machine& c, Host& host) { set_base(c, host, 16); }

// Shows the stack, registers and flags again, as Alt+F2 does.
void FLGSTAT(Machine& c, Host& host) {
  host.restore_left_side();
  c.st.stack_lift = true;
}

// This family's rows of the function table.
namespace {
constexpr FunctionBinding ROWS[] = {
    {"BIN", BIN},         {"DEC", DEC}, {"ENG", ENG}, {"FIX", FIX},
    {"FLGSTAT", FLGSTAT}, {"HEX", HEX}, {"OCT", OCT}, {"SCI", SCI},
};
}  // namespace

// The span refers to ROWS itself, which lives as long as the program, so a caller may keep it.
std::span<const FunctionBinding> display_functions() { return ROWS; }

}  // namespace korvane
