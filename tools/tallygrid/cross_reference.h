// The cross-reference of one program file: its label, register and flag tables,
// its listing in blocks, and the marks that the summary box shows.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallygrid {

// Most entries a table holds; once it holds them, any further use overflows it.
inline constexpr std::size_t TABLE_LIMIT = 99;

// One use of a name: the program line (comment lines not counted) and how it is used.
struct Reference {
  int line = 0;
  std::string type;
};

struct Entry {
  std::string name;
  std::vector<Reference> references;  // in file order
};

class Table {
 public:
  // Adds a use of NAME (exact, case-sensitive match). False when the table
  // already holds TABLE_LIMIT entries, whether or not NAME is among them;
  // nothing is added then.
  bool add(std::string_view name, int line, std::string_view type);

  std::vector<Entry>& entries() { return entries_; }
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

// A program line as the listing shows it.
struct ListedLine {
  int line = 0;
  std::string type;
  std::string name;
};

// A listing row: a line and, when that line is a test, the line it guards.
struct ListedRow {
  ListedLine line;
  std::optional<ListedLine> alternative;
};

// A straight run of lines, ended by an unconditional GTO or RTN.
using Block = std::vector<ListedRow>;

struct SummaryMarks {
  bool fix_sci = false;
  bool user_mode = false;
  bool printer_usage = false;
  bool angular_mode = false;
};

struct CrossReference {
  int line_count = 0;
  Table labels;
  Table registers;
  Table flags;
  std::vector<Block> blocks;
  SummaryMarks marks;

  // The label of line 1 (label entry 0); empty for a file without program lines.
  std::string program_name() const;
};

// Sorts the registers and flags by name and, with DEFINITION_ORDER, the labels
// after entry 0 by the line that defines them (undefined labels last, in the
// order they first appear).
void sort_tables(CrossReference& xref, bool definition_order);

}  // namespace tallygrid
