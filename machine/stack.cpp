// The stack primitives, flags and the clearing operations.
#include "machine/stack.h"

#include <cmath>

#include "machine/faults.h"
#include "machine/format.h"
#include "machine/messages.h"

namespace korvane {

// Moves values through the stack cells X, Y, Z, T and LAST X. Numbers bound for X are checked here
// before any cell moves, so a fault leaves the stack as it was. Results save LAST X, drop if they
// used two numbers, then write X; pushes lift first. The stack_lift switch decides whether a push
// moves the cells up or overwrites X. The require and check functions show a message and return
// false.
void check_finite(double v) {
  if (!std::isfinite(v)) throw FloatingPointFault();
}

// X takes a cell: marked changed for the trace, the last-touched letter.
static void place_x(CalcState& st, const ValueCell& cell) {
  st.x = cell;
  st.flags[flag::X_CHANGED] = 1;
  st.last_touched = 'x';
  st.flags[flag::SKIP_SHOW_X] = 0;
}

void set_x(CalcState& st, double v) {
  check_finite(v);
  place_x(st, ValueCell::number(v));
}

void save_last_x(CalcState& st) {
  st.last_x = st.x;
  st.stack_lift = true;
}

void lift_stack(CalcState& st) {
  // With the lift off, the caller's new number simply replaces X.
  if (!st.stack_lift) return;
  // Copied from the top down so nothing is overwritten early: X to T of 1 2 3 4 become 1 1 2 3,
  // and the 4 is lost.
  st.t = st.z;
  st.z = st.y;
  st.y = st.x;
}

void drop_stack(CalcState& st) {
  // T keeps its value and so repeats in Z; X is left for the caller to write.
  st.y = st.z;
  st.z = st.t;
}

void result_one(CalcState& st, double v) {
  check_finite(v);
  save_last_x(st);
  set_x(st, v);
}

void result_two(CalcState& st, double v) {
  // The check in set_x would come too late, after LAST X and the drop had changed the stack.
  check_finite(v);
  save_last_x(st);
  drop_stack(st);
  set_x(st, v);
}

void push_value(CalcState& st, double v) {
  check_finite(v);
  lift_stack(st);
  // Set only after lift_stack has read the old value.
  st.stack_lift = true;
  set_x(st, v);
}

void push_cell(CalcState& st, const ValueCell& cell) {
  if (cell.is_number()) return push_value(st, cell.value());
  lift_stack(st);
  st.stack_lift = true;
  place_x(st, cell);
}

bool require_number_x(Machine& c, Host& host) {
  c.st.last_touched = 'x';
  if (c.st.x.is_alpha()) {
    show_message(c, host, MSG_ALPHA_DATA);
    return false;
  }
  return true;
}

bool require_numbers_xy(Machine& c, Host& host) {
  c.st.last_touched = 'x';
  if (c.st.x.is_alpha() || c.st.y.is_alpha()) {
    show_message(c, host, MSG_ALPHA_DATA);
    return false;
  }
  return true;
}

bool check_register_number(Machine& c, Host& host, const ValueCell& cell) {
  if (cell.is_alpha()) {
    show_message(c, host, MSG_ALPHA_DATA);
    return false;
  }
  double n = integer_part(cell.value());
  // With size 500, 499.9 names register 499 and 500 is refused. -0.5 truncates to zero and names
  // register 0.
  if (!(n < c.st.size) || n < 0) {
    show_message(c, host, MSG_NONEXISTENT);
    return false;
  }
  return true;
}

void set_flag(Machine& c, Host& host, int n, bool value) {
  if (n < 0 || n >= flag::COUNT) {
    show_message(c, host, MSG_NONEXISTENT);
    return;
  }
  c.st.flags[n] = value ? 1 : 0;
  if (n < flag::SHOWN && !c.program_mode_screen() && !host.menu_shown()) host.draw_flag_cell(n);
}

void sync_display_flags(CalcState& st) {
  int d = st.display_digits;
  // Nine digits set the flags for 8 and 1.
  st.flags[flag::DIGITS_8] = (d & 8) ? 1 : 0;
  st.flags[flag::DIGITS_4] = (d & 4) ? 1 : 0;
  st.flags[flag::DIGITS_2] = (d & 2) ? 1 : 0;
  st.flags[flag::DIGITS_1] = (d & 1) ? 1 : 0;
  st.flags[flag::FIX_FORMAT] = display_format(st) == DisplayFormat::Fix ? 1 : 0;
  st.flags[flag::ENG_FORMAT] = display_format(st) == DisplayFormat::Eng ? 1 : 0;
}

void reset_flags(CalcState& st) {
  for (int n = 0; n <= 30; ++n) st.flags[n] = 0;
  st.flags[32] = 0;
  // Must follow the loop, which has just cleared 26, 28 and 29. Flag 31 keeps its value.
  for (int n : {26, 28, 29, 34, 64, 70}) st.flags[n] = 1;
  // Flags 36 to 41 mirror the display format and digits.
  sync_display_flags(st);
}

void clear_registers(std::vector<ValueCell>& registers, CalcState& st) {
  for (auto& r : registers) r = ValueCell::number(0);
  st.register_index = 0;
}

void clear_stack(CalcState& st) {
  st.y = st.z = st.t = st.last_x = ValueCell::number(0);
  // Going through set_x also marks X as changed.
  set_x(st, 0);
}

// The pointer leads into st itself, so writing through it bypasses the finite check and the change
// marks.
ValueCell* stack_cell(CalcState& st, char letter) {
  switch (letter) {
    case 'x': return &st.x;
    case 'y': return &st.y;
    case 'z': return &st.z;
    case 't': return &st.t;
    case 'l': return &st.last_x;
    case 'm': return &st.m;
    case 'n': return &st.n;
    case 'o': return &st.o;
    case 'p': return &st.p;
    default: return nullptr;
  }
}

}  // namespace korvane
