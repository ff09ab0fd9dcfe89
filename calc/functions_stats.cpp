// Two-variable summation statistics in six registers from the statistics base:
// sum x, sum x squared, sum y, sum y squared, sum xy, and the count n.

#include <array>
#include <cmath>
#include <span>

#include "calc/arguments.h"
#include "app/calculator.h"
#include "machine/function_binding.h"
#include "machine/messages.h"
#include "machine/stack.h"
#include "screen/windows.h"

namespace korvane {
namespace {

constexpr int BLOCK = 6;
enum Sum { SUM_X = 0, SUM_X2 = 1, SUM_Y = 2, SUM_Y2 = 3, SUM_XY = 4, COUNT = 5 };

bool block_exists(const Calculator& c) {
  int b = c.st.sigma_base;
  return b >= 0 && b + BLOCK - 1 < c.st.size && b + BLOCK <= static_cast<int>(c.registers.size());
}

ValueCell& sum(Calculator& c, Sum s) { return c.registers[static_cast<size_t>(c.st.sigma_base + s)]; }

void show_block(Calculator& c, int index) {
  c.st.register_index = static_cast<int16_t>(index);
  if (!c.flag(flag::RUNNING)) show_register_window(c, index);
}

// SIGMA+ (sign +1) and SIGMA- (sign -1).
void accumulate(Calculator& c, double sign) {
  if (!require_numbers_xy(c)) return;
  if (!block_exists(c)) return show_message(c, MSG_NONEXISTENT);
  double x = c.st.x.value(), y = c.st.y.value();
  const std::array<double, BLOCK> terms = {x, x * x, y, y * y, x * y, 1};
  std::array<double, BLOCK> sums{};
  for (int i = 0; i < BLOCK; ++i) {
    sums[i] = sum(c, static_cast<Sum>(i)).value() + sign * terms[i];
    check_finite(sums[i]);
  }
  save_last_x(c.st);
  for (int i = 0; i < BLOCK; ++i) sum(c, static_cast<Sum>(i)) = ValueCell::number(sums[i]);
  set_x(c.st, sums[COUNT]);
  c.st.stack_lift = false;
  show_block(c, c.st.sigma_base + COUNT);
}

bool any_alpha(Calculator& c, std::initializer_list<Sum> sums) {
  for (Sum s : sums) {
    if (sum(c, s).is_alpha()) return true;
  }
  return false;
}

// Sets X and Y to a pair of results, both checked before either changes.
void place_pair(Calculator& c, double new_x, double new_y) {
  check_finite(new_x);
  check_finite(new_y);
  c.st.y = ValueCell::number(new_y);
  set_x(c.st, new_x);
}

}  // namespace

static void SIGMA_PLUS(Calculator& c) { accumulate(c, 1); }
static void SIGMA_MINUS(Calculator& c) { accumulate(c, -1); }

static void CL_SIGMA(Calculator& c) {
  c.st.stack_lift = true;
  int b = c.st.sigma_base;
  for (int i = 0; i < BLOCK; ++i) {
    int n = b + i;
    if (n >= 0 && n < c.st.size && n < static_cast<int>(c.registers.size())) c.registers[static_cast<size_t>(n)] = ValueCell::number(0);
  }
  if (block_exists(c)) show_block(c, b + COUNT);
}

static void SIGMA_REG(Calculator& c) {
  int base = limit_argument(c, 0, c.st.size - BLOCK);
  finish_argument(c.st);
  c.st.sigma_base = static_cast<int16_t>(base);
  show_block(c, base + SUM_Y2);
}

static void MEAN(Calculator& c) {
  save_last_x(c.st);
  if (!block_exists(c)) return show_message(c, MSG_NONEXISTENT);
  if (any_alpha(c, {SUM_X, SUM_Y, COUNT})) return show_message(c, MSG_ALPHA_DATA);
  double n = sum(c, COUNT).value();
  place_pair(c, sum(c, SUM_X).value() / n, sum(c, SUM_Y).value() / n);
}

static void SDEV(Calculator& c) {
  save_last_x(c.st);
  if (!block_exists(c)) return show_message(c, MSG_NONEXISTENT);
  if (any_alpha(c, {SUM_X2, SUM_Y, SUM_Y2, COUNT})) return show_message(c, MSG_ALPHA_DATA);
  double n = sum(c, COUNT).value();
  double sx = sum(c, SUM_X).value(), sy = sum(c, SUM_Y).value();
  double dev_x = std::sqrt((sum(c, SUM_X2).value() - sx * sx / n) / (n - 1));
  double dev_y = std::sqrt((sum(c, SUM_Y2).value() - sy * sy / n) / (n - 1));
  place_pair(c, dev_x, dev_y);
}

// This family's rows of the function table.
namespace {
constexpr FunctionBinding ROWS[] = {
    {"CL\xE4", CL_SIGMA}, {"MEAN", MEAN}, {"SDEV", SDEV}, {"\xE4+", SIGMA_PLUS},
    {"\xE4-", SIGMA_MINUS}, {"\xE4REG", SIGMA_REG},
};
}  // namespace

std::span<const FunctionBinding> statistics_functions() { return ROWS; }

}  // namespace korvane
