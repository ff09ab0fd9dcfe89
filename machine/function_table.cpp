// The names table joined with every family's rows, and the name index.
#include "machine/function_table.h"

#include <algorithm>

namespace korvane {
namespace {

// A name bound by no family keeps this handler, so a fault found by the
// table test still leaves a calculator that runs.
void UNBOUND(Machine&, Host&) {}

bool name_less(const FunctionEntry* a, const FunctionEntry* b) { return a->name < b->name; }

// The rows' order by name, rows of one name in table order, sorted when the
// program is compiled.
constexpr std::array<uint16_t, FUNCTION_COUNT> NAME_ORDER = [] {
  std::array<uint16_t, FUNCTION_COUNT> order{};
  for (size_t i = 0; i < FUNCTION_COUNT; ++i) order[i] = static_cast<uint16_t>(i);
  std::sort(order.begin(), order.end(), [](uint16_t a, uint16_t b) {
    if (FUNCTION_NAMES[a].name != FUNCTION_NAMES[b].name) return FUNCTION_NAMES[a].name < FUNCTION_NAMES[b].name;
    return a < b;
  });
  return order;
}();

}  // namespace

FunctionTable::FunctionTable(std::span<const FunctionFamily> families) {
  for (size_t i = 0; i < FUNCTION_COUNT; ++i) {
    const FunctionName& n = FUNCTION_NAMES[i];
    rows_[i] = {n.name, nullptr, n.prompt, n.kind, n.traits};
    by_name_[i] = &rows_[NAME_ORDER[i]];
  }
  for (FunctionFamily family : families) {
    for (const FunctionBinding& b : family()) {
      auto [first, last] = rows_named(b.name);
      if (first == last) faults_.push_back("not in the names table: " + std::string(b.name));
      for (auto row = first; row != last; ++row) {
        if ((*row)->handler) faults_.push_back("bound twice: " + std::string(b.name));
        (*row)->handler = b.handler;  // the separator name covers both its rows
      }
    }
  }
  for (FunctionEntry& row : rows_) {
    if (row.handler) continue;
    faults_.push_back("never bound: " + std::string(row.name));
    row.handler = UNBOUND;
  }
}

std::pair<FunctionEntry* const*, FunctionEntry* const*> FunctionTable::rows_named(std::string_view name) const {
  FunctionEntry key{name, nullptr, 0, 0, 0};
  return std::equal_range(by_name_.data(), by_name_.data() + by_name_.size(), &key, name_less);
}

const FunctionEntry* FunctionTable::find(std::string_view name) const {
  auto [first, last] = rows_named(name);
  return first == last ? nullptr : *first;  // the first row of a name wins
}

}  // namespace korvane
