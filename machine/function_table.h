// The function table: every calculator function by name, with its handler,
// prompt code, program line kind and traits, in catalog order (main group
// first, then the interface group). The names are names/function_names.h; the
// handlers are the rows each function family ends with, joined here from the
// list of families the owner hands in (app/function_table.cpp).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "machine/function_binding.h"
#include "names/function_names.h"

namespace korvane {

struct FunctionEntry {
  std::string_view name;  // code page 437 bytes (Sigma 0xE4, up arrow 0x18)
  Handler handler;
  uint8_t prompt;  // 'n', 'y', 'l', 'm', '3' or 1 to 16 (the by-name prompt row)
  char kind;       // 'S', 'T', 'X', 'L', 'G' or ' ' (never recorded)
  uint16_t traits;

  bool has(uint16_t t) const { return (traits & t) != 0; }
};

// A family hands the table its rows.
using FunctionFamily = std::span<const FunctionBinding> (*)();

class FunctionTable {
 public:
  explicit FunctionTable(std::span<const FunctionFamily> families);
  FunctionTable(const FunctionTable&) = delete;
  FunctionTable& operator=(const FunctionTable&) = delete;

  std::span<const FunctionEntry> rows() const { return rows_; }
  // The number of rows of the main group (searched first).
  size_t main_group_size() const { return MAIN_GROUP_SIZE; }
  // Exact byte comparison; the main group wins over the interface group.
  const FunctionEntry* find(std::string_view name) const;
  // What joining the families found wrong: names bound twice, bound but not
  // in the names table, or never bound. Empty when the table is whole.
  const std::vector<std::string>& faults() const { return faults_; }

 private:
  // The rows of a name, first row first.
  std::pair<FunctionEntry* const*, FunctionEntry* const*> rows_named(std::string_view name) const;

  std::array<FunctionEntry, FUNCTION_COUNT> rows_{};
  // The index, searched by halving: the rows by name, rows of one name in
  // table order. Its order is fixed when the program is compiled and it
  // takes no allocation, since every run starts with this join, a one-liner
  // too.
  std::array<FunctionEntry*, FUNCTION_COUNT> by_name_{};
  std::vector<std::string> faults_;
};

// The handler of the rows whose subsystem has not landed yet: message 13.
Handler not_implemented_handler();

}  // namespace korvane
