// The stack primitives: the only way calculating functions change the stack,
// so one stack-lift discipline holds everywhere. A number that is not finite
// never reaches a cell: the primitives throw FloatingPointFault before they
// change anything.
#pragma once

#include <cmath>
#include <vector>

#include "machine/host.h"
#include "machine/machine.h"

namespace korvane {

// Throws FloatingPointFault when v is not finite.
void check_finite(double v);

// The stack primitives touch the machine state alone.
// X becomes v (marked changed for the trace).
void set_x(CalcState& st, double v);
// LAST X takes X; the stack lift is enabled.
void save_last_x(CalcState& st);
// Y, Z and T move up one (X stays) when the stack lift is enabled.
void lift_stack(CalcState& st);
// Z and T move down into Y and Z.
void drop_stack(CalcState& st);
// A one-number result: LAST X, then X := v.
void result_one(CalcState& st, double v);
// A two-number result: LAST X, the stack drops, then X := v.
void result_two(CalcState& st, double v);
// A new number: the stack lifts, X := v, the lift is enabled.
void push_value(CalcState& st, double v);
// Puts a whole cell (number or alpha) into X, as RCL does with an alpha register.
void push_cell(CalcState& st, const ValueCell& cell);
bool require_number_x(Machine& c, Host& host);
bool require_numbers_xy(Machine& c, Host& host);
// For indirect addressing: the cell must be a number whose integer part names
// an existing register.
bool check_register_number(Machine& c, Host& host, const ValueCell& cell);
// Stores a flag; n outside 0-110 shows message 4.
void set_flag(Machine& c, Host& host, int n, bool value);
// Flags 36 to 41 mirror the display format and digits.
void sync_display_flags(CalcState& st);
void reset_flags(CalcState& st);
void clear_registers(std::vector<ValueCell>& registers, CalcState& st);
void clear_stack(CalcState& st);
// The integer part, truncated toward zero (inline: loop counters take it
// three times a line).
inline double integer_part(double v) { return std::trunc(v); }

// The cell a stack letter names (x y z t l m n o p), nullptr for another letter.
ValueCell* stack_cell(CalcState& st, char letter);

}  // namespace korvane
