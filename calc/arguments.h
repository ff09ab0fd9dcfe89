// Arguments of functions that prompt: the value cell an argument names, the
// reset after use, and the range check of the shifts and SIGMAREG.
#pragma once

#include <utility>
#include <vector>

#include "machine/host.h"
#include "machine/machine.h"
#include "machine/messages.h"
#include "machine/stack.h"

namespace korvane {

// The cell the argument names before any indirection: the stack cell of a
// stack letter or the data register of the argument number. Shows message 4
// and answers nullptr when that register does not exist.
ValueCell* argument_direct_cell(Machine& c, Host& host);
// The data register the argument number names; nullptr when there is none
// (below SIZE and among the registers).
inline ValueCell* numbered_register(Machine& c) {
  int n = c.st.argument;
  if (n < 0 || n >= c.st.size || n >= static_cast<int>(c.registers.size())) return nullptr;
  return &c.registers[static_cast<size_t>(n)];
}
// The cell the argument fields name: as above, and with IND the register the
// named cell's number points to (message 1 or 4 and nullptr when it cannot).
// Does not reset the argument fields.
ValueCell* resolve_argument_cell(Machine& c, Host& host);
// The same, inline for a plain register number, the argument of a loop's
// DSE or ISG: a program runs it every pass.
inline ValueCell* argument_cell(Machine& c, Host& host) {
  if (!c.st.stack_argument && !c.st.indirect) {
    if (ValueCell* cell = numbered_register(c)) return cell;
  }
  return resolve_argument_cell(c, host);
}
// The end of every use of an argument: stack lift enabled, IND, the stack
// letter and the STO operator reset.
void finish_argument(CalcState& st);

// Resolves the argument and calls f with the cell, then finishes the argument.
template <class F>
void with_argument_cell(Machine& c, Host& host, F&& f) {
  if (ValueCell* cell = argument_cell(c, host)) std::forward<F>(f)(*cell);
  finish_argument(c.st);
}

// The stack letter of a stack cell, 0 for a data register.
char stack_letter_of(CalcState& st, const ValueCell* cell);
// The data register number of a cell, or -1 for a stack cell.
int register_number(const std::vector<ValueCell>& registers, const ValueCell* cell);
// After a data register was used: the register window index becomes its
// number and, unless a program runs, the window is redrawn.
void touch_register(Machine& c, Host& host, const ValueCell* cell);

// The argument of << , >> and SIGMAREG: with IND the named cell's integer
// part; outside minimum to maximum message 5 and 0. Stores and returns it.
int limit_argument(Machine& c, Host& host, int minimum, int maximum);

}  // namespace korvane
