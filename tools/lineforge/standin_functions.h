// TEMPORARY stand-in for the calculator's function table (calc/function_table.h), to be
// replaced by it once it lands: the names and program line kinds of all 385 rows.
#pragma once

#include <span>

#include "tools/lineforge/name_table.h"

namespace lineforge {

// The 385 rows in the calculator's table order, main group first, then the interface
// group with its two "*******" separator rows.
std::span<const NameKind> standin_function_rows();

}  // namespace lineforge
