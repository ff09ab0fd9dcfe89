// Storing, recalling, exchanging and clearing stack cells and data registers.
#include "calc/functions_stack.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

#include "calc/arguments.h"
#include "machine/function_binding.h"
#include "machine/host.h"
#include "machine/machine.h"
#include "machine/messages.h"
#include "machine/stack.h"

namespace korvane {
namespace {

// Moves values between the stack and the data registers. STO and its arithmetic forms share
// store(), which like RCL and X<> works inside with_argument_cell on the cell named by the
// argument, be it a register or a stack cell. REGMOVE and REGSWAP share register_block, which
// reads both block positions from X. The rotations and clearing functions work on the stack state
// directly, and each must leave stack_lift right for the next entry.
constexpr int STO_ARGUMENT_LIMIT = 100;

// STO with operator ' ', '+', '-', '*' or '/'.
void store(Machine& c, Host& host, char op) {
  // Applies to register numbers only, not to stack letters. The argument has to be finished here
  // because with_argument_cell isn't reached.
  if (!c.st.stack_argument && c.st.argument >= STO_ARGUMENT_LIMIT) {
    finish_argument(c.st);
    return show_message(c, host, MSG_OUT_OF_RANGE);
  }
  with_argument_cell(c, host, [&](ValueCell& target) {
    // Text is stored unchanged whatever the operator, so ST+ with text in X overwrites the target.
    if (c.st.x.is_alpha()) {
      target = c.st.x;
    } else {
      double x = c.st.x.value(), r = target.value();
      switch (op) {
        case '+': r = x + r; break;
        case '-': r = r - x; break;
        case '*': r = x * r; break;
        case '/':
          // Leaves the lambda before the target is written, so it keeps its value.
          if (x == 0) return show_message(c, host, MSG_DATA_ERROR);
          r = r / x;
          break;
        default: r = x; break;
      }
      // Checked before the write, so no unchecked result goes into the cell.
      check_finite(r);
      target = ValueCell::number(r);
    }
    // The target may be a stack cell, even X itself, which is recognised by its address; a change
    // to X must also be flagged.
    if (char letter = stack_letter_of(c.st, &target)) {
      c.st.last_touched = letter;
      if (letter == 'x') c.st.flags[flag::X_CHANGED] = 1;
    }
    touch_register(c, host, &target);
  });
}

// Block moves and swaps with the control number sss.dddnnn in X.
template <class F>
void register_block(Machine& c, Host& host, F move) {
  if (!require_number_x(c, host)) return;
  double x = c.st.x.value();
  double s = integer_part(x);
  // Splits X = 1.005003 into source 1, target 5 and count 3. The small addend keeps digits from
  // being cut one too low when the fraction falls just under its decimal value.
  double control = (x - s) * 1000 + 1E-7;
  double d = integer_part(control);
  double n = integer_part((control - d) * 1000);
  // The smaller of the configured size and the registers held bounds both blocks; the example
  // above needs at least 8.
  double size = std::min<double>(c.st.size, static_cast<double>(c.registers.size()));
  if (s < 0 || d < 0 || n < 0 || s + n > size || d + n > size) return show_message(c, host, MSG_NONEXISTENT);
  auto from = static_cast<size_t>(s), to = static_cast<size_t>(d), count = static_cast<size_t>(n);
  // From the highest register down when the target lies above, so overlapping blocks stay intact.
  for (size_t i = 0; i < count; ++i) {
    // Moving 3 registers from 1 to 2 goes 3 to 4, 2 to 3, then 1 to 2; going upwards would copy
    // register 1 into all three.
    size_t k = from < to ? count - 1 - i : i;
    move(c.registers[from + k], c.registers[to + k]);
  }
  c.st.stack_lift = true;
  c.st.register_index = static_cast<int16_t>(to);
  if (!c.flag(flag::RUNNING)) host.show_register_window(static_cast<int>(to));
}

}  // namespace

// A pending operator turns STO into the matching arithmetic form; zero means a plain store.
void STO(Machine& c, Host& host) { store(c, host, c.st.sto_operator ? c.st.sto_operator : ' '); }
static void ST_PLUS(Machine& c, Host& host) { store(c, host, '+'); }
static void ST_MINUS(Machine& c, Host& host) { store(c, host, '-'); }
static void ST_TIMES(Machine& c, Host& host) { store(c, host, '*'); }
static void ST_DIVIDE(Machine& c, Host& host) { store(c, host, '/'); }

static void RCL(Machine& c, Host& host) {
  with_argument_cell(c, host, [&](ValueCell& target) {
    // Copies the cell first, because the argument may name a stack cell that the push overwrites.
    push_cell(c.st, ValueCell(target));
    touch_register(c, host, &target);
  });
}

static void X_EXCHANGE(Machine& c, Host& host) {
  with_argument_cell(c, host, [&](ValueCell& target) {
    std::swap(target, c.st.x);
    c.st.flags[flag::X_CHANGED] = 1;
    c.st.flags[flag::SKIP_SHOW_X] = 0;
    touch_register(c, host, &target);
  });
}

static void X_EXCHANGE_Y(Machine& c, Host&) {
  std::swap(c.st.x, c.st.y);
  c.st.flags[flag::X_CHANGED] = 1;
  c.st.flags[flag::SKIP_SHOW_X] = 0;
  c.st.stack_lift = true;
}

static void RDN(Machine& c, Host&) {
  // X is saved before it is overwritten and comes back in T: X, Y, Z, T of 1, 2, 3, 4 become 2, 3,
  // 4, 1.
  ValueCell old_x = c.st.x;
  c.st.x = c.st.y;
  c.st.y = c.st.z;
  c.st.z = c.st.t;
  c.st.t = old_x;
  c.st.stack_lift = true;
}

static void R_UP(Machine& c, Host&) {
  // T has to be saved before the lift, which overwrites it.
  ValueCell old_t = c.st.t;
  c.st.stack_lift = true;
  lift_stack(c.st);
  c.st.x = old_t;
  c.st.flags[flag::X_CHANGED] = 1;
}

void ENTER(Machine& c, Host&) {
  c.st.stack_lift = true;
  lift_stack(c.st);
  c.st.last_touched = 'y';
  // Ends with the lift off, so the next number replaces the copy in X.
  c.st.stack_lift = false;
}

static void LASTX(Machine& c, Host&) { push_cell(c.st, ValueCell(c.st.last_x)); }

static void CLX(Machine& c, Host&) {
  set_x(c.st, 0);
  c.st.stack_lift = false;
}

static void CLST(Machine& c, Host&) {
  clear_stack(c.st);
  c.st.stack_lift = true;
}

static void CLRG(Machine& c, Host& host) {
  clear_registers(c.registers.edit(), c.st);
  c.st.stack_lift = true;
  if (!c.flag(flag::RUNNING)) host.show_register_window(0);
}

static void REGMOVE(Machine& c, Host& host) {
  register_block(c, host, [](const ValueCell& from, ValueCell& to) { to = from; });
}

static void REGSWAP(Machine& c, Host& host) {
  register_block(c, host, [](ValueCell& a, ValueCell& b) { std::swap(a, b); });
}

// This family's rows of the function table.
namespace {
constexpr FunctionBinding ROWS[] = {
    {"CLRG", CLRG},      {"CLST", CLST},         {"CLX", CLX},         {"ENTER\x18", ENTER}, {"LASTX", LASTX},
    {"RCL", RCL},        {"RDN", RDN},           {"REGMOVE", REGMOVE}, {"REGSWAP", REGSWAP}, {"R\x18", R_UP},
    {"ST*", ST_TIMES},   {"ST+", ST_PLUS},       {"ST-", ST_MINUS},    {"ST/", ST_DIVIDE},   {"STO", STO},
    {"X<>", X_EXCHANGE}, {"X<>Y", X_EXCHANGE_Y},
};
}  // namespace

std::span<const FunctionBinding> stack_functions() { return ROWS; }

}  // namespace korvane
