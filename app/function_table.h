// The calculator's function table, joined once from the list of families.
#pragma once

#include <string_view>

#include "machine/function_table.h"

namespace korvane {

const FunctionTable& function_table();
const FunctionEntry* find_function(std::string_view name);

}  // namespace korvane
