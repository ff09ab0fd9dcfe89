// The tables of the cross-reference: adding uses of a name and sorting the entries.
#include "tools/tallygrid/cross_reference.h"

#include <algorithm>
#include <climits>

namespace tallygrid {

bool Table::add(std::string_view name, int line, std::string_view type) {
  // A full table takes no further use at all, not even of a name it holds.
  if (entries_.size() >= TABLE_LIMIT) return false;
  auto found =
      std::find_if(entries_.begin(), entries_.end(), [name](const Entry& entry) { return entry.name == name; });
  if (found == entries_.end()) {
    entries_.push_back(Entry{std::string(name), {}});
    found = entries_.end() - 1;
  }
  found->references.push_back(Reference{line, std::string(type)});
  return true;
}

std::string CrossReference::program_name() const {
  return labels.entries().empty() ? std::string() : labels.entries().front().name;
}

namespace {

// The line of a label's first definition; labels never defined sort after every line.
int definition_line(const Entry& entry) {
  for (const Reference& reference : entry.references) {
    if (reference.type == "LBL") return reference.line;
  }
  return INT_MAX;
}

void sort_by_name(Table& table) {
  std::sort(table.entries().begin(), table.entries().end(),
            [](const Entry& a, const Entry& b) { return a.name < b.name; });
}

}  // namespace

void sort_tables(CrossReference& xref, bool definition_order) {
  sort_by_name(xref.registers);
  sort_by_name(xref.flags);
  std::vector<Entry>& labels = xref.labels.entries();
  if (definition_order && labels.size() > 1) {
    // Entry 0 is the program's own label and stays first.
    std::stable_sort(labels.begin() + 1, labels.end(),
                     [](const Entry& a, const Entry& b) { return definition_line(a) < definition_line(b); });
  }
}

}  // namespace tallygrid
