// The stack primitives: the only way calculating functions change the stack,
// so one stack-lift discipline holds everywhere. A number that is not finite
// never reaches a cell: the primitives throw FloatingPointFault before they
// change anything.
#pragma once

#include "calc/calculator.h"

namespace korvane {

// Throws FloatingPointFault when v is not finite.
void check_finite(double v);

void set_x(Calculator& c, double v);
void save_last_x(Calculator& c);
void lift_stack(Calculator& c);
void drop_stack(Calculator& c);
void result_one(Calculator& c, double v);
void result_two(Calculator& c, double v);
void push_value(Calculator& c, double v);
// Puts a whole cell (number or alpha) into X, as RCL does with an alpha register.
void push_cell(Calculator& c, const ValueCell& cell);
bool require_number_x(Calculator& c);
bool require_numbers_xy(Calculator& c);
// For indirect addressing: the cell must be a number whose integer part names
// an existing register.
bool check_register_number(Calculator& c, const ValueCell& cell);
// Stores a flag; n outside 0-110 shows message 4.
void set_flag(Calculator& c, int n, bool value);
void reset_flags(Calculator& c);
void clear_registers(Calculator& c);
void clear_stack(Calculator& c);
// The integer part, truncated toward zero.
double integer_part(double v);

// The cell a stack letter names (x y z t l m n o p), nullptr for another letter.
ValueCell* stack_cell(Calculator& c, char letter);

}  // namespace korvane
