// The one place the function families meet: the names table joined with every
// family's rows, and the name index.
#include "app/function_table.h"

#include <algorithm>
#include <array>
#include <string>

namespace korvane {

#define FAMILY(f) std::span<const FunctionBinding> f();
#include "app/function_families.def"
#undef FAMILY

namespace {

struct JoinedTable {
  std::array<FunctionEntry, FUNCTION_COUNT> rows{};
  // The index, searched by halving: the rows by name, rows of one name in
  // table order. Its order is fixed when the program is compiled and it
  // takes no allocation, since every run starts with this join, a
  // one-liner too.
  std::array<FunctionEntry*, FUNCTION_COUNT> by_name{};
  std::vector<std::string> faults;
};

bool name_less(const FunctionEntry* a, const FunctionEntry* b) { return a->name < b->name; }

// The rows' order by name, rows of one name in table order, sorted when
// the program is compiled.
constexpr std::array<uint16_t, FUNCTION_COUNT> NAME_ORDER = [] {
  std::array<uint16_t, FUNCTION_COUNT> order{};
  for (size_t i = 0; i < FUNCTION_COUNT; ++i) order[i] = static_cast<uint16_t>(i);
  std::sort(order.begin(), order.end(), [](uint16_t a, uint16_t b) {
    if (FUNCTION_NAMES[a].name != FUNCTION_NAMES[b].name) return FUNCTION_NAMES[a].name < FUNCTION_NAMES[b].name;
    return a < b;
  });
  return order;
}();

// The rows of a name, first row first.
std::pair<FunctionEntry* const*, FunctionEntry* const*> rows_named(const JoinedTable& t, std::string_view name) {
  FunctionEntry key{name, nullptr, 0, 0, 0};
  return std::equal_range(t.by_name.data(), t.by_name.data() + t.by_name.size(), &key, name_less);
}

// A name bound by no family keeps this handler, so a fault found by the
// table test still leaves a calculator that runs.
void UNBOUND(Calculator&) {}

JoinedTable join_families() {
  JoinedTable t;
  for (size_t i = 0; i < FUNCTION_COUNT; ++i) {
    const FunctionName& n = FUNCTION_NAMES[i];
    t.rows[i] = {n.name, nullptr, n.prompt, n.kind, n.traits};
    t.by_name[i] = &t.rows[NAME_ORDER[i]];
  }
  const std::span<const FunctionBinding> families[] = {
#define FAMILY(f) f(),
#include "app/function_families.def"
#undef FAMILY
  };
  for (auto family : families) {
    for (const FunctionBinding& b : family) {
      auto [first, last] = rows_named(t, b.name);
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
  auto [first, last] = rows_named(joined(), name);
  return first == last ? nullptr : *first;  // the first row of a name wins
}

std::vector<std::string> function_binding_faults() { return joined().faults; }

}  // namespace korvane
