// Arguments of functions that prompt: the value cell an argument names.
#pragma once

#include "calc/value_cell.h"

namespace korvane {

class Calculator;

// The cell the argument fields name: a stack letter, a data register, or,
// with IND, the register or stack cell whose number names it. Shows message 4
// (or 1 for an alpha indirect number) and answers nullptr when there is none.
ValueCell* argument_cell(Calculator& c);

}  // namespace korvane
