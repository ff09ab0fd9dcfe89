// The one place the function families meet: the names table joined with every
// family's rows, and the name index.
#include "app/function_table.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>

namespace korvane {

#define FAMILY(f) std::span<const FunctionBinding> f();
#include "app/function_families.def"
#undef FAMILY

namespace {

struct JoinedTable {
  std::array<FunctionEntry, FUNCTION_COUNT> rows{};
  std::unordered_map<std::string_view, const FunctionEntry*> index;
  std::vector<std::string> faults;
};

// A name bound by no family keeps this handler, so a fault found by the
// table test still leaves a calculator that runs.
void UNBOUND(Calculator&) {}

JoinedTable join_families() {
  JoinedTable t;
  t.index.reserve(FUNCTION_COUNT);
  for (size_t i = 0; i < FUNCTION_COUNT; ++i) {
    const FunctionName& n = FUNCTION_NAMES[i];
    t.rows[i] = {n.name, nullptr, n.prompt, n.kind, n.traits};
    t.index.emplace(n.name, &t.rows[i]);  // the first row of a name wins
  }
  const std::span<const FunctionBinding> families[] = {
#define FAMILY(f) f(),
#include "app/function_families.def"
#undef FAMILY
  };
  // Every row of each name (the separator name has two), found by halving
  // rather than by a pass over the table for each binding: every run starts
  // with this join, a one-liner too.
  std::array<FunctionEntry*, FUNCTION_COUNT> by_name;
  for (size_t i = 0; i < FUNCTION_COUNT; ++i) by_name[i] = &t.rows[i];
  auto name_less = [](const FunctionEntry* a, const FunctionEntry* b) { return a->name < b->name; };
  std::stable_sort(by_name.begin(), by_name.end(), name_less);
  for (auto family : families) {
    for (const FunctionBinding& b : family) {
      FunctionEntry key{b.name, nullptr, 0, 0, 0};
      auto [first, last] = std::equal_range(by_name.begin(), by_name.end(), &key, name_less);
      if (first == last) t.faults.push_back("not in the names table: " + std::string(b.name));
      for (auto row = first; row != last; ++row) {
        if ((*row)->handler) t.faults.push_back("bound twice: " + std::string(b.name));
        (*row)->handler = b.handler;  // the separator name covers both its rows
      }
    }
  }
  for (FunctionEntry& row : t.rows) {
    if (row.handler) continue;
    t.faults.push_back("never bound: " + std::string(row.name));
    row.handler = UNBOUND;
  }
  return t;
}

const JoinedTable& joined() {
  static const JoinedTable table = join_families();
  return table;
}

}  // namespace

std::span<const FunctionEntry> function_table() { return joined().rows; }
size_t main_group_size() { return MAIN_GROUP_SIZE; }

const FunctionEntry* find_function(std::string_view name) {
  const auto& index = joined().index;
  auto it = index.find(name);
  return it == index.end() ? nullptr : it->second;
}

std::vector<std::string> function_binding_faults() { return joined().faults; }

}  // namespace korvane
