// Resolving an argument to the value cell it names.
#include "calc/arguments.h"

#include <cctype>
#include <cmath>

#include "machine/host.h"
#include "machine/machine.h"
#include "machine/messages.h"
#include "machine/stack.h"

namespace korvane {

// Turns the argument fields of CalcState into a cell, a register number or a checked integer.
// argument_direct_cell finds the named cell, resolve_argument_cell follows it one step further for
// IND, and limit_argument reads a number through it. finish_argument has to come last, since it
// clears the fields the others read.
ValueCell* argument_direct_cell(Machine& c, Host& host) {
  if (c.st.stack_argument) return stack_cell(c.st, static_cast<char>(std::tolower(c.st.stack_letter)));
  if (ValueCell* cell = numbered_register(c)) return cell;
  show_message(c, host, MSG_NONEXISTENT);
  return nullptr;
}

ValueCell* resolve_argument_cell(Machine& c, Host& host) {
  ValueCell* direct = argument_direct_cell(c, host);
  if (!direct || !c.st.indirect) return direct;
  if (!check_register_number(c, host, *direct)) return nullptr;
  // With IND and argument 5, an R05 holding 12.7 leads to register 12, as the fraction is dropped.
  auto n = static_cast<size_t>(integer_part(direct->value()));
  if (n >= c.registers.size()) {
    show_message(c, host, MSG_NONEXISTENT);
    return nullptr;
  }
  return &c.registers[n];
}

void finish_argument(CalcState& st) {
  st.stack_lift = true;
  st.indirect = false;
  st.stack_argument = false;
  st.stack_letter = 0;
  st.sto_operator = 0;
}

char stack_letter_of(CalcState& st, const ValueCell* cell) {
  for (char letter : {'x', 'y', 'z', 't', 'l', 'm', 'n', 'o', 'p'}) {
    if (stack_cell(st, letter) == cell) return letter;
  }
  return 0;
}

int register_number(const std::vector<ValueCell>& registers, const ValueCell* cell) {
  // The range test comes before the subtraction, which is defined only for pointers into the same
  // array. A stack cell lies outside and gives -1.
  if (registers.empty() || cell < registers.data() || cell >= registers.data() + registers.size()) return -1;
  return static_cast<int>(cell - registers.data());
}

void touch_register(Machine& c, Host& host, const ValueCell* cell) {
  int n = register_number(c.registers, cell);
  if (n < 0) return;
  c.st.register_index = static_cast<int16_t>(n);
  if (!c.flag(flag::RUNNING)) host.show_register_window(n);
}

int limit_argument(Machine& c, Host& host, int minimum, int maximum) {
  if (c.st.indirect) {
    const ValueCell* cell = argument_direct_cell(c, host);
    if (!cell) {
      c.st.argument = 0;
    } else if (cell->is_alpha()) {
      show_message(c, host, MSG_ALPHA_DATA);
      c.st.argument = 0;
    } else {
      double v = integer_part(cell->value());
      // Clamped before the cast, as converting a double too large for int is undefined: 40000
      // becomes 32767 and then meets the range check below.
      c.st.argument = v > 32767 ? 32767 : v < -32768 ? -32768 : static_cast<int>(v);
    }
  }
  if (c.st.argument < minimum || c.st.argument > maximum) {
    show_message(c, host, MSG_OUT_OF_RANGE);
    c.st.argument = 0;
  }
  return c.st.argument;
}

}  // namespace korvane
