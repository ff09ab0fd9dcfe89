// Building and searching a name table.
#include "tools/lineforge/name_table.h"

#include <algorithm>

namespace lineforge {
namespace {

bool name_less(const NameKind& a, const NameKind& b) { return a.name < b.name; }
bool same_name(const NameKind& a, const NameKind& b) { return a.name == b.name; }

}  // namespace

NameTable::NameTable(std::vector<NameKind> rows) : rows_(std::move(rows)) {
  // The stable sort keeps equal names in table order, so unique keeps the first row.
  std::stable_sort(rows_.begin(), rows_.end(), name_less);
  rows_.erase(std::unique(rows_.begin(), rows_.end(), same_name), rows_.end());
}

std::optional<char> NameTable::kind_of(std::string_view name) const {
  auto found = std::lower_bound(rows_.begin(), rows_.end(), NameKind{name, 0}, name_less);
  if (found == rows_.end() || found->name != name) return std::nullopt;
  return found->kind;
}

}  // namespace lineforge
