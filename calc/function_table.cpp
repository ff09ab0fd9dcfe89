// The function table's rows and the name index.
#include "calc/function_table.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "calc/display.h"
#include "calc/entry.h"

namespace korvane {
namespace {

const std::vector<FunctionEntry>& rows() {
  static const std::vector<FunctionEntry> table = {
      {"BIN", BIN, 'n', 'S'},
      {"CHS", CHS, 'n', 'S'},
      {"DEC", DEC, 'n', 'S'},
      {"EEX", EEX, 'n', ' '},
      {"ENG", ENG, 'y', 'T'},
      {"FIX", FIX, 'y', 'T'},
      {"HEX", HEX, 'n', 'S'},
      {"OCT", OCT, 'n', 'S'},
      {"SCI", SCI, 'y', 'T'},
  };
  return table;
}

constexpr size_t MAIN_GROUP = 9;

}  // namespace

std::span<const FunctionEntry> function_table() { return rows(); }
size_t main_group_size() { return MAIN_GROUP; }

const FunctionEntry* find_function(std::string_view name) {
  // Built once; the first row of a name wins, so the main group is found first.
  static const auto index = [] {
    std::unordered_map<std::string, const FunctionEntry*> map;
    for (const auto& row : rows()) map.emplace(std::string(row.name), &row);
    return map;
  }();
  auto it = index.find(std::string(name));
  return it == index.end() ? nullptr : it->second;
}

}  // namespace korvane
