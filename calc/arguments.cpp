// Resolving an argument to the value cell it names.
#include "calc/arguments.h"

#include "calc/calculator.h"
#include "calc/messages.h"
#include "calc/stack.h"

namespace korvane {

ValueCell* argument_cell(Calculator& c) {
  ValueCell* direct = nullptr;
  if (c.st.stack_argument) {
    direct = stack_cell(c, c.st.stack_letter);
  } else if (c.st.argument >= 0 && c.st.argument < c.st.size &&
             c.st.argument < static_cast<int>(c.registers.size())) {
    direct = &c.registers[c.st.argument];
  }
  if (!direct) {
    show_message(c, MSG_NONEXISTENT);
    return nullptr;
  }
  if (!c.st.indirect) return direct;
  if (!check_register_number(c, *direct)) return nullptr;
  return &c.registers[static_cast<size_t>(integer_part(direct->value()))];
}

}  // namespace korvane
