// Two-variable summation statistics in six registers from the statistics base:
// sum x, sum x squared, sum y, sum y squared, sum xy, and the count n.

#include <array>
#include <cmath>
#include <span>

#include "calc/arguments.h"
#include "machine/function_binding.h"
#include "machine/host.h"
#include "machine/machine.h"
#include "machine/messages.h"
#include "machine/stack.h"

namespace korvane {
namespace {

// Keeps six running sums in consecutive registers from sigma_base and derives the mean and
// standard deviation from them. accumulate adds or removes one (x, y) point, while MEAN and SDEV
// read the sums and put the x result in X and the y result in Y. The functions that use sum() must
// call block_exists first, because SIGMA_REG can move the base and sum() does no check of its own.
constexpr int BLOCK = 6;
enum Sum { SUM_X = 0, SUM_X2 = 1, SUM_Y = 2, SUM_Y2 = 3, SUM_XY = 4, COUNT = 5 };

bool block_exists(const Machine& c) {
  int b = c.st.sigma_base;
  // The last register of the block must lie within both the configured size and the registers
  // held: base 11 uses 11 to 16 and needs a size of at least 17.
  return b >= 0 && b + BLOCK - 1 < c.st.size && b + BLOCK <= static_cast<int>(c.registers.size());
}

ValueCell& sum(Machine& c, Host&, Sum s) { return c.registers[static_cast<size_t>(c.st.sigma_base + s)]; }

void show_block(Machine& c, Host& host, int index) {
  c.st.register_index = static_cast<int16_t>(index);
  if (!c.flag(flag::RUNNING)) host.show_register_window(index);
}

// SIGMA+ (sign +1) and SIGMA- (sign -1).
void accumulate(Machine& c, Host& host, double sign) {
  if (!require_numbers_xy(c, host)) return;
  if (!block_exists(c)) return show_message(c, host, MSG_NONEXISTENT);
  double x = c.st.x.value(), y = c.st.y.value();
  // The order must match the Sum enumerators, since one index serves both. The point x = 2, y = 3
  // contributes 2, 4, 3, 9, 6 and 1.
  const std::array<double, BLOCK> terms = {x, x * x, y, y * y, x * y, 1};
  std::array<double, BLOCK> sums{};
  for (int i = 0; i < BLOCK; ++i) {
    // The new sums are collected and checked here before any register is written, so the block
    // isn't left half updated.
    sums[i] = sum(c, host, static_cast<Sum>(i)).value() + sign * terms[i];
    check_finite(sums[i]);
  }
  save_last_x(c.st);
  for (int i = 0; i < BLOCK; ++i) sum(c, host, static_cast<Sum>(i)) = ValueCell::number(sums[i]);
  // X now shows the number of points. save_last_x has to run earlier, while X still holds the
  // entered value.
  set_x(c.st, sums[COUNT]);
  // With the lift off, the next x value replaces the count and doesn't push it up the stack.
  c.st.stack_lift = false;
  show_block(c, host, c.st.sigma_base + COUNT);
}

bool any_alpha(Machine& c, Host& host, std::initializer_list<Sum> sums) {
  for (Sum s : sums) {
    if (sum(c, host, s).is_alpha()) return true;
  }
  return false;
}

// Sets X and Y to a pair of results, both checked before either changes.
void place_pair(Machine& c, Host&, double new_x, double new_y) {
  check_finite(new_x);
  check_finite(new_y);
  c.st.y = ValueCell::number(new_y);
  set_x(c.st, new_x);
}

}  // namespace

static void SIGMA_PLUS(Machine& c, Host& host) { accumulate(c, host, 1); }
static void SIGMA_MINUS(Machine& c, Host& host) { accumulate(c, host, -1); }

static void CL_SIGMA(Machine& c, Host& host) {
  c.st.stack_lift = true;
  int b = c.st.sigma_base;
  for (int i = 0; i < BLOCK; ++i) {
    int n = b + i;
    // Tests each register on its own, so a block that only partly exists is still cleared where it
    // does.
    if (n >= 0 && n < c.st.size && n < static_cast<int>(c.registers.size()))
      c.registers[static_cast<size_t>(n)] = ValueCell::number(0);
  }
  if (block_exists(c)) show_block(c, host, b + COUNT);
}

static void SIGMA_REG(Machine& c, Host& host) {
  // The upper bound leaves room for the whole block: with size 17 the highest base is 11.
  int base = limit_argument(c, host, 0, c.st.size - BLOCK);
  finish_argument(c.st);
  c.st.sigma_base = static_cast<int16_t>(base);
  show_block(c, host, base + SUM_Y2);
}

static void MEAN(Machine& c, Host& host) {
  save_last_x(c.st);
  if (!block_exists(c)) return show_message(c, host, MSG_NONEXISTENT);
  if (any_alpha(c, host, {SUM_X, SUM_Y, COUNT})) return show_message(c, host, MSG_ALPHA_DATA);
  double n = sum(c, host, COUNT).value();
  place_pair(c, host, sum(c, host, SUM_X).value() / n, sum(c, host, SUM_Y).value() / n);
}

static void SDEV(Machine& c, Host& host) {
  save_last_x(c.st);
  if (!block_exists(c)) return show_message(c, host, MSG_NONEXISTENT);
  if (any_alpha(c, host, {SUM_X2, SUM_Y, SUM_Y2, COUNT})) return show_message(c, host, MSG_ALPHA_DATA);
  double n = sum(c, host, COUNT).value();
  double sx = sum(c, host, SUM_X).value(), sy = sum(c, host, SUM_Y).value();
  // Divides by n - 1, the sample form. For x values 1, 2 and 3 the sums are 6 and 14, so (14 - 36
  // / 3) / 2 = 1 and the deviation is 1.
  double dev_x = std::sqrt((sum(c, host, SUM_X2).value() - sx * sx / n) / (n - 1));
  double dev_y = std::sqrt((sum(c, host, SUM_Y2).value() - sy * sy / n) / (n - 1));
  place_pair(c, host, dev_x, dev_y);
}

// This family's rows of the function table.
namespace {
constexpr FunctionBinding ROWS[] = {
    {"CL\xE4", CL_SIGMA},  {"MEAN", MEAN},         {"SDEV", SDEV},
    {"\xE4+", SIGMA_PLUS}, {"\xE4-", SIGMA_MINUS}, {"\xE4REG", SIGMA_REG},
};
}  // namespace

std::span<const FunctionBinding> statistics_functions() { return ROWS; }

}  // namespace korvane
