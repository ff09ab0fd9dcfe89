// The one place the function families meet: the names table joined with every
// family's rows, and the name index.
#include "machine/function_table.h"

#include "machine/host.h"
#include "machine/machine.h"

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
void UNBOUND(Machine&, Host&) {}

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
  for (auto family : families) {
    for (const FunctionBinding& b : family) {
      bool found = false;
      for (FunctionEntry& row : t.rows) {
        if (row.name != b.name) continue;
        found = true;
        if (row.handler) t.faults.push_back("bound twice: " + std::string(b.name));
        row.handler = b.handler;  // the separator name covers both its rows
      }
      if (!found) t.faults.push_back("not in the names table: " + std::string(b.name));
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
