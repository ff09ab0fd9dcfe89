// The stack primitives, flags and the clearing operations.
#include "calc/stack.h"

#include <cmath>

#include "calc/display.h"
#include "calc/faults.h"
#include "calc/messages.h"
#include "screen/windows.h"

namespace korvane {

// Changes the stack, flags and registers for calculating functions. Values reach X through
// place_x, which also records that X changed; result_one and result_two save LASTX first, while
// push_value and push_cell lift the stack. The require and check functions that return a bool show
// a message before returning false, so the caller must stop there.
void check_finite(double v) {
  if (!std::isfinite(v)) throw FloatingPointFault();
}

// X takes a cell: marked changed for the trace, the last-touched letter.
static void place_x(Calculator& c, const ValueCell& cell) {
  c.st.x = cell;
  c.st.flags[flag::X_CHANGED] = 1;
  c.st.last_touched = 'x';
  c.st.flags[flag::SKIP_SHOW_X] = 0;
}

void set_x(Calculator& c, double v) {
  check_finite(v);
  place_x(c, ValueCell::number(v));
}

void save_last_x(Calculator& c) {
  c.st.last_x = c.st.x;
  c.st.stack_lift = true;
}

// With lift off nothing moves and the next value overwrites X; with it on, the old T is lost.
void lift_stack(Calculator& c) {
  if (!c.st.stack_lift) return;
  c.st.t = c.st.z;
  c.st.z = c.st.y;
  c.st.y = c.st.x;
}

void drop_stack(Calculator& c) {
  c.st.y = c.st.z;
  c.st.z = c.st.t;
}

void result_one(Calculator& c, double v) {
  // Tested before save_last_x, because a fault raised later in set_x would leave LASTX already
  // overwritten.
  check_finite(v);
  save_last_x(c);
  set_x(c, v);
}

// X=3, Y=4, Z=5, T=6 with result 7 gives X=7, Y=5, Z=6, T=6 and LASTX=3.
void result_two(Calculator& c, double v) {
  check_finite(v);
  save_last_x(c);
  drop_stack(c);
  set_x(c, v);
}

void push_value(Calculator& c, double v) {
  check_finite(v);
  lift_stack(c);
  c.st.stack_lift = true;
  set_x(c, v);
}

void push_cell(Calculator& c, const ValueCell& cell) {
  if (cell.is_number()) return push_value(c, cell.value());
  lift_stack(c);
  c.st.stack_lift = true;
  place_x(c, cell);
}

bool require_number_x(Calculator& c) {
  c.st.last_touched = 'x';
  if (c.st.x.is_alpha()) {
    show_message(c, MSG_ALPHA_DATA);
    return false;
  }
  return true;
}

bool require_numbers_xy(Calculator& c) {
  c.st.last_touched = 'x';
  if (c.st.x.is_alpha() || c.st.y.is_alpha()) {
    show_message(c, MSG_ALPHA_DATA);
    return false;
  }
  return true;
}

double integer_part(double v) { return std::trunc(v); }

bool check_register_number(Calculator& c, const ValueCell& cell) {
  if (cell.is_alpha()) {
    show_message(c, MSG_ALPHA_DATA);
    return false;
  }
  double n = integer_part(cell.value());
  // With size 100, 99.9 truncates to 99 and passes while 100 fails; -0.5 truncates to zero and
  // passes. The negated comparison also rejects NaN.
  if (!(n < c.st.size) || n < 0) {
    show_message(c, MSG_NONEXISTENT);
    return false;
  }
  return true;
}

void set_flag(Calculator& c, int n, bool value) {
  if (n < 0 || n >= flag::COUNT) {
    show_message(c, MSG_NONEXISTENT);
    return;
  }
  c.st.flags[n] = value ? 1 : 0;
  // The flag is stored in either case; only its drawing depends on the screen.
  if (n < flag::SHOWN && !c.program_mode_screen() && !c.menu_active) draw_flag_cell(c, n);
}

void reset_flags(Calculator& c) {
  for (int n = 0; n <= 30; ++n) c.st.flags[n] = 0;
  c.st.flags[32] = 0;
  // Must follow the loop, which has just cleared 26, 28 and 29; flag 31 is not touched here.
  for (int n : {26, 28, 29, 34, 64, 70}) c.st.flags[n] = 1;
  // Flags 36 to 41 mirror the display format and digits.
  sync_display_flags(c);
}

void clear_registers(Calculator& c) {
  for (auto& r : c.registers) r = ValueCell::number(0);
  c.st.register_index = 0;
}

void clear_stack(Calculator& c) {
  c.st.y = c.st.z = c.st.t = c.st.last_x = ValueCell::number(0);
  set_x(c, 0);
}

ValueCell* stack_cell(Calculator& c, char letter) {
  switch (letter) {
    case 'x': return &c.st.x;
    case 'y': return &c.st.y;
    case 'z': return &c.st.z;
    case 't': return &c.st.t;
    case 'l': return &c.st.last_x;
    case 'm': return &c.st.m;
    case 'n': return &c.st.n;
    case 'o': return &c.st.o;
    case 'p': return &c.st.p;
    default: return nullptr;
  }
}

}  // namespace korvane
