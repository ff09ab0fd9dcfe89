// A set of calculator function names, each with the kind of program line it becomes.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace lineforge {

// One function name (code page 437 bytes) and its program line kind letter.
struct NameKind {
  std::string_view name;
  char kind;
};

// Sorted once when built and searched by halving, so a lookup costs a few comparisons
// however long the listing. The names are views: they must live as long as the table
// (they come from constant tables).
class NameTable {
 public:
  // Rows in table order; a name that occurs again keeps the kind of its first row, as a
  // search in table order would find it.
  explicit NameTable(std::vector<NameKind> rows);

  std::optional<char> kind_of(std::string_view name) const;
  bool contains(std::string_view name) const { return kind_of(name).has_value(); }
  std::size_t size() const { return rows_.size(); }
  // The names and kinds, sorted by name.
  std::span<const NameKind> rows() const { return rows_; }

 private:
  std::vector<NameKind> rows_;  // sorted by name, names unique
};

}  // namespace lineforge
