// The function table: every calculator function by name, with its handler,
// prompt code, program line kind and traits, in catalog order (main group
// first, then the interface group). The names are names/function_names.h; the
// handlers are the rows each function family ends with; app/function_table.cpp
// joins them, as the list of families is the owner's.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <string>
#include <vector>

#include "machine/function_binding.h"
#include "names/function_names.h"

namespace korvane {

struct FunctionEntry {
  std::string_view name;  // code page 437 bytes (Sigma 0xE4, up arrow 0x18)
  Handler handler;
  uint8_t prompt;         // 'n', 'y', 'l', 'm', '3' or 1 to 16 (the by-name prompt row)
  char kind;              // 'S', 'T', 'X', 'L', 'G' or ' ' (never recorded)
  uint16_t traits;

  bool has(uint16_t t) const { return (traits & t) != 0; }
};

std::span<const FunctionEntry> function_table();
// The number of rows of the main group (searched first).
size_t main_group_size();

// Exact byte comparison; the main group wins over the interface group.
const FunctionEntry* find_function(std::string_view name);

// The handler of the rows whose subsystem has not landed yet: message 13.
Handler not_implemented_handler();

// What joining the families found wrong: names bound twice, bound but not in
// the names table, or never bound. Empty when the table is whole.
std::vector<std::string> function_binding_faults();

}  // namespace korvane
