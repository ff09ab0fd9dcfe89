// The names table joined with every family's rows, and the name index.
#include "machine/function_table.h"

namespace korvane {
namespace {

// A name bound by no family keeps this handler, so a fault found by the
// table test still leaves a calculator that runs.
void UNBOUND(Machine&, Host&) {}

}  // namespace

FunctionTable::FunctionTable(std::span<const FunctionFamily> families) {
  index_.reserve(FUNCTION_COUNT);
  for (size_t i = 0; i < FUNCTION_COUNT; ++i) {
    const FunctionName& n = FUNCTION_NAMES[i];
    rows_[i] = {n.name, nullptr, n.prompt, n.kind, n.traits};
    index_.emplace(n.name, &rows_[i]);  // the first row of a name wins
  }
  for (FunctionFamily family : families) {
    for (const FunctionBinding& b : family()) {
      bool found = false;
      for (FunctionEntry& row : rows_) {
        if (row.name != b.name) continue;
        found = true;
        if (row.handler) faults_.push_back("bound twice: " + std::string(b.name));
        row.handler = b.handler;  // the separator name covers both its rows
      }
      if (!found) faults_.push_back("not in the names table: " + std::string(b.name));
    }
  }
  for (FunctionEntry& row : rows_) {
    if (row.handler) continue;
    faults_.push_back("never bound: " + std::string(row.name));
    row.handler = UNBOUND;
  }
}

const FunctionEntry* FunctionTable::find(std::string_view name) const {
  auto it = index_.find(name);
  return it == index_.end() ? nullptr : it->second;
}

}  // namespace korvane
