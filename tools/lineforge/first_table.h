// The first name table, searched first: the calculator's programmable function names.
#pragma once

#include <span>

#include "tools/lineforge/name_table.h"

namespace lineforge {

// Builds the first table from the (name, kind) pairs of the calculator's function rows,
// in table order: every row except the functions that are never recorded (kind blank),
// MAN, NORM, TRACE, the "*******" separator rows and 46 interface names (some of which
// the second table holds); plus the name 0x7F of kind S, which the calculator lacks.
NameTable build_first_table(std::span<const NameKind> function_rows);

// The first table built from the calculator's function table (325 names), built once.
const NameTable& first_table();

}  // namespace lineforge
