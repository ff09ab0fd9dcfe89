// The comparisons, the flag tests, SF and CF, and the loop counters.
#include "calc/functions_tests.h"

#include <cmath>
#include <optional>
#include <span>

#include "calc/arguments.h"
#include "machine/function_binding.h"
#include "machine/host.h"
#include "machine/machine.h"
#include "machine/messages.h"
#include "machine/program_memory.h"
#include "machine/stack.h"

namespace korvane {
namespace {

// The following program line becomes current; from the keyboard with message 10.
void skip_next_line(Machine& c, Host& host) {
  if (!c.flag(flag::RUNNING)) show_message(c, host, MSG_NO);
  go_to_line(c.program, c.st, c.st.current_line + 1);
}

// The answer of every test: true carries on, false skips the next line; from
// the keyboard the answer is a message.
void test_result(Machine& c, Host& host, bool condition) {
  c.st.stack_lift = true;
  if (!condition) return skip_next_line(c, host);
  if (!c.flag(flag::RUNNING)) show_message(c, host, MSG_YES);
}

constexpr int LAST_TESTABLE_FLAG = 55;
constexpr int LAST_USER_SETTABLE_FLAG = 29;
constexpr int INTERNAL_SETTABLE_FLAG = 99;

bool same_cells(const ValueCell& a, const ValueCell& b) {
  if (a.is_number() && b.is_number()) return a.value() == b.value();
  return a.is_alpha() && b.is_alpha() && a.text() == b.text();
}

// The comparisons other than X=Y? and X#Y? read the stored bytes as numbers.
double x_bytes(const Machine& c) { return c.st.x.value(); }
double y_bytes(const Machine& c) { return c.st.y.value(); }

// The flag number of a flag argument: the argument number, a stack letter
// counting as 0, or with IND the integer part of the named cell. nullopt
// after message 1 or 4.
std::optional<double> flag_number(Machine& c, Host& host) {
  if (!c.st.indirect) return c.st.stack_argument ? 0.0 : static_cast<double>(c.st.argument);
  const ValueCell* cell = argument_direct_cell(c, host);
  if (!cell) return std::nullopt;
  if (cell->is_alpha()) {
    show_message(c, host, MSG_ALPHA_DATA);
    return std::nullopt;
  }
  return integer_part(cell->value());
}

void flag_test(Machine& c, Host& host, bool expect_set, bool clear_after) {
  std::optional<double> n = flag_number(c, host);
  finish_argument(c.st);
  if (!n) return;
  if (*n < 0 || *n > LAST_TESTABLE_FLAG) return show_message(c, host, MSG_NONEXISTENT);
  int flag_no = static_cast<int>(*n);
  test_result(c, host, c.flag(flag_no) == expect_set);
  if (clear_after) set_flag(c, host, flag_no, false);
}

void set_or_clear(Machine& c, Host& host, bool value) {
  std::optional<double> n = flag_number(c, host);
  finish_argument(c.st);
  if (!n) return;
  double f = std::fabs(*n);
  if (!((f >= 0 && f <= LAST_USER_SETTABLE_FLAG) || f == INTERNAL_SETTABLE_FLAG)) {
    return show_message(c, host, MSG_NONEXISTENT);
  }
  int flag_no = static_cast<int>(f);
  if (flag_no == flag::USER_MODE) host.set_keyboard_mode(value ? KeyboardMode::User : KeyboardMode::Calc);
  set_flag(c, host, flag_no, value);
}

// ISG (step +1) and DSE (step -1) on the counter iiiii.fffcc.
void count_loop(Machine& c, Host& host, int direction) {
  with_argument_cell(c, host, [&](ValueCell& target) {
    if (target.is_alpha()) return show_message(c, host, MSG_ALPHA_DATA);
    double value = target.value();
    double count = integer_part(value);
    // A counter with no fraction (counting down to 0 by 1, the common loop)
    // needs no taking apart: its fraction would give final 0 and step 1.
    double final_value = 0, step = 1;
    if (count != value) {
      double t = (value - count) * 1000 + 0.0001;
      final_value = integer_part(t);
      step = integer_part((t - final_value) * 100);
      if (step == 0) step = 1;
    }
    double new_value = value + direction * step;
    check_finite(new_value);
    double new_count = count + direction * step;
    bool skip = direction > 0 ? new_count > final_value : new_count <= final_value;
    target = ValueCell::number(new_value);
    if (skip) go_to_line(c.program, c.st, c.st.current_line + 1);
    // A running loop leaves the register window where it was.
    if (!c.flag(flag::RUNNING)) touch_register(c, host, &target);
  });
}

}  // namespace

static void X_EQ_Y(Machine& c, Host& host) { test_result(c, host, same_cells(c.st.x, c.st.y)); }
static void X_NE_Y(Machine& c, Host& host) { test_result(c, host, !same_cells(c.st.x, c.st.y)); }
static void X_LT_Y(Machine& c, Host& host) { test_result(c, host, x_bytes(c) < y_bytes(c)); }
static void X_LE_Y(Machine& c, Host& host) { test_result(c, host, x_bytes(c) <= y_bytes(c)); }
static void X_GT_Y(Machine& c, Host& host) { test_result(c, host, x_bytes(c) > y_bytes(c)); }
static void X_EQ_0(Machine& c, Host& host) { test_result(c, host, x_bytes(c) == 0); }
static void X_NE_0(Machine& c, Host& host) { test_result(c, host, x_bytes(c) != 0); }
static void X_LT_0(Machine& c, Host& host) { test_result(c, host, x_bytes(c) < 0); }
static void X_LE_0(Machine& c, Host& host) { test_result(c, host, x_bytes(c) <= 0); }
static void X_GT_0(Machine& c, Host& host) { test_result(c, host, x_bytes(c) > 0); }

static void FS(Machine& c, Host& host) { flag_test(c, host, true, false); }
static void FC(Machine& c, Host& host) { flag_test(c, host, false, false); }
void FS_C(Machine& c, Host& host) { flag_test(c, host, true, true); }
static void FC_C(Machine& c, Host& host) { flag_test(c, host, false, true); }
static void SF(Machine& c, Host& host) { set_or_clear(c, host, true); }
void CF(Machine& c, Host& host) { set_or_clear(c, host, false); }
void ISG(Machine& c, Host& host) { count_loop(c, host, 1); }
void DSE(Machine& c, Host& host) { count_loop(c, host, -1); }

// This family's rows of the function table.
namespace {
constexpr FunctionBinding ROWS[] = {
    {"CF", CF},        {"DSE", DSE},     {"FC?", FC},      {"FC?C", FC_C},   {"FS?", FS},      {"FS?C", FS_C},
    {"ISG", ISG},      {"SF", SF},       {"X#0?", X_NE_0}, {"X#Y?", X_NE_Y}, {"X<0?", X_LT_0}, {"X<=0?", X_LE_0},
    {"X<=Y?", X_LE_Y}, {"X<Y?", X_LT_Y}, {"X=0?", X_EQ_0}, {"X=Y?", X_EQ_Y}, {"X>0?", X_GT_0}, {"X>Y?", X_GT_Y},
};
}  // namespace

std::span<const FunctionBinding> test_functions() { return ROWS; }

}  // namespace korvane
