// The function table: every calculator function by name, with its handler,
// prompt code and program line kind, in catalog order (main group first, then
// the interface group).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "calc/calculator.h"

namespace korvane {

struct FunctionEntry {
  std::string_view name;  // code page 437 bytes (Sigma 0xE4, up arrow 0x18)
  Handler handler;
  uint8_t prompt;         // 'n', 'y', 'l', 'm', '3' or 1 to 16 (the by-name prompt row)
  char kind;              // 'S', 'T', 'X', 'L', 'G' or ' ' (never recorded)
};

std::span<const FunctionEntry> function_table();
// The number of rows of the main group (searched first).
size_t main_group_size();

// The handler of the functions that later work brings: message 13.
void NOT_IMPLEMENTED(Calculator& c);

// Exact byte comparison; the main group wins over the interface group.
const FunctionEntry* find_function(std::string_view name);

}  // namespace korvane
