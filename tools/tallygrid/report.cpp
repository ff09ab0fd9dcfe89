// The report's listing, summary box and tables, laid out in fixed columns.
#include "tools/tallygrid/report.h"

#include <string_view>

namespace tallygrid {

namespace {

constexpr std::string_view LISTING_HEADING = "Line  Type   Instruction                   Execute If True\n";
constexpr std::string_view DEFINITION_ORDER_TITLE = "Labels in the order of definition:  ";
constexpr std::string_view APPEARANCE_ORDER_TITLE = "Labels in the order they first appear in the file:  ";

// Listing columns: the line number ends in column 3, the type starts in column 6,
// the name in column 13; a line and its alternative take 40 columns each.
constexpr std::size_t NUMBER_WIDTH = 4;
constexpr std::size_t TYPE_COLUMN = 6;
constexpr std::size_t NAME_COLUMN = 13;
constexpr std::size_t ARROW_COLUMN = 3;
constexpr std::size_t LISTING_CELL = 40;

// Summary box: two halves of 38 and 39 columns between bars.
constexpr std::size_t LEFT_HALF = 38;
constexpr std::size_t RIGHT_HALF = 39;
constexpr std::size_t LEFT_LABEL = 3;
constexpr std::size_t LEFT_VALUE = 29;
constexpr std::size_t RIGHT_LABEL = 42;
constexpr std::size_t RIGHT_VALUE = 57;

// Tables: rows of 80 columns with bars in columns 0 and 79; a cell may reach
// column 78. References start in column 10, after the name.
constexpr std::size_t TABLE_INNER = 78;
constexpr std::size_t TITLE_COLUMN = 4;
constexpr std::size_t NAME_START = 3;
constexpr std::size_t NAME_WIDTH = 7;
constexpr std::size_t LAST_CELL_END = 78;
constexpr std::size_t SHORT_TYPE = 4;
constexpr std::size_t LONG_TYPE = 13;
constexpr std::string_view CONTINUATION = "|         ";

void pad_to(std::string& text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
}

// Puts TEXT at COLUMN of ROW, or right after what ROW holds when that reaches further.
void put_at(std::string& row, std::size_t column, std::string_view text) {
  pad_to(row, column);
  row += text;
}

// The same with at least one blank before TEXT: a wide line number never
// runs into the column after it.
void put_apart(std::string& row, std::size_t column, std::string_view text) {
  if (row.size() >= column) row += ' ';
  put_at(row, column, text);
}

std::string right_aligned(int number, std::size_t width) {
  std::string digits = std::to_string(number);
  if (digits.size() < width) digits.insert(0, width - digits.size(), ' ');
  return digits;
}

std::string listing_cell(const ListedLine& listed) {
  std::string cell = right_aligned(listed.line, NUMBER_WIDTH);
  put_apart(cell, TYPE_COLUMN, listed.type);
  put_at(cell, NAME_COLUMN, listed.name);
  pad_to(cell, LISTING_CELL);
  return cell;
}

std::string arrow_cell(std::string_view label) {
  std::string cell;
  put_at(cell, ARROW_COLUMN, "===> ");
  cell += label;
  pad_to(cell, LISTING_CELL);
  return cell;
}

std::string summary_row(std::string_view left_label, std::string_view left_value, std::string_view right_label,
                        std::string_view right_value) {
  std::string row = "|";
  put_at(row, LEFT_LABEL, left_label);
  put_at(row, LEFT_VALUE, left_value);
  pad_to(row, LEFT_HALF + 1);
  row += '|';
  // The right half keeps its columns relative to the middle bar, which a long
  // program name pushes on.
  const std::size_t shift = row.size() - (LEFT_HALF + 2);
  put_at(row, RIGHT_LABEL + shift, right_label);
  put_at(row, RIGHT_VALUE + shift, right_value);
  pad_to(row, LEFT_HALF + RIGHT_HALF + 2 + shift);
  row += "|\n";
  return row;
}

std::string_view yes_no(bool mark) { return mark ? "YES" : "NO"; }

std::string table_rule() { return "+" + std::string(TABLE_INNER, '-') + "+\n"; }

std::string table_cell(const Reference& reference) {
  // A number wider than its four columns pushes the padded type on, so the
  // cell still ends in a blank and the padded type.
  const std::string number = right_aligned(reference.line, NUMBER_WIDTH);
  std::string cell = number + " " + reference.type;
  const std::size_t type_width = reference.type.size() <= SHORT_TYPE  ? SHORT_TYPE
                                 : reference.type.size() <= LONG_TYPE ? LONG_TYPE
                                                                      : reference.type.size();
  pad_to(cell, number.size() + 1 + type_width);
  return cell;
}

// Builds the rows of one table entry, starting a continuation row when a cell
// would pass column 78, and splitting only a text too long for any row.
class EntryRows {
 public:
  EntryRows(Pager& pager, std::string& out) : pager_(pager), out_(out) {}

  void start(std::string_view name) {
    row_ = "|";
    pad_to(row_, NAME_START);
    put(name);
    // A name longer than its column keeps a blank before the first line number.
    pad_to(row_, name.size() > NAME_WIDTH ? row_.size() + 1 : NAME_START + NAME_WIDTH);
  }

  void put(std::string_view text) {
    if (row_.size() + text.size() > LAST_CELL_END && row_.size() > CONTINUATION.size()) {
      next_row();
    }
    while (row_.size() + text.size() > LAST_CELL_END) {
      const std::size_t room = LAST_CELL_END - row_.size();
      row_ += text.substr(0, room);
      text.remove_prefix(room);
      next_row();
    }
    row_ += text;
  }

  void finish() {
    pad_to(row_, TABLE_INNER + 1);
    row_ += "|\n";
    out_ += row_;
    pager_.check();
  }

 private:
  void next_row() {
    finish();
    row_ = CONTINUATION;
  }

  Pager& pager_;
  std::string& out_;
  std::string row_;
};

}  // namespace

void write_listing(const CrossReference& xref, Pager& pager, std::string& out) {
  pager.check();
  out += LISTING_HEADING;
  for (const Block& block : xref.blocks) {
    pager.check();
    out += '\n';
    const ListedLine& first = block.front().line;
    if (first.type != "LBL" && first.name != "END") out += '\n';
    for (const ListedRow& row : block) {
      pager.check();
      out += listing_cell(row.line);
      if (row.alternative) {
        out += listing_cell(*row.alternative);
      } else if (row.line.type == "XEQ" || row.line.type == "GTO") {
        out += arrow_cell(row.line.name);
      }
      out += '\n';
    }
  }
}

void write_summary(const CrossReference& xref, Pager& pager, std::string& out) {
  constexpr int SUMMARY_LINES = 6;
  // The box itself takes no page check: it closes the page, and the tables
  // after it start the next one.
  pager.end_page();
  out += "+" + std::string(LEFT_HALF, '-') + "+" + std::string(RIGHT_HALF, '-') + "+\n";
  const SummaryMarks& marks = xref.marks;
  out += summary_row("PROGRAM NAME:", xref.program_name(), "", "");
  out += summary_row("NUMBER OF LINES:", std::to_string(xref.line_count), "Fix/Sci:", yes_no(marks.fix_sci));
  out += summary_row("NUMBER OF LABELS:", std::to_string(xref.labels.entries().size()),
                     "User mode:", yes_no(marks.user_mode));
  out += summary_row("NUMBER OF REGISTERS USED:", std::to_string(xref.registers.entries().size()),
                     "Printer usage:", yes_no(marks.printer_usage));
  out += summary_row("NUMBER OF FLAGS USED:", std::to_string(xref.flags.entries().size()),
                     "Angular mode:", yes_no(marks.angular_mode));
  pager.advance(SUMMARY_LINES);
}

void write_table(const Table& table, std::string_view title, Pager& pager, std::string& out) {
  constexpr int HEADING_LINES = 3;
  pager.advance(HEADING_LINES);
  pager.check();
  out += table_rule();
  std::string title_row = "|";
  put_at(title_row, TITLE_COLUMN, title);
  pad_to(title_row, TABLE_INNER + 1);
  out += title_row + "|\n";
  out += table_rule();

  EntryRows rows(pager, out);
  for (const Entry& entry : table.entries()) {
    rows.start(entry.name);
    for (const Reference& reference : entry.references) rows.put(table_cell(reference));
    rows.finish();
  }
}

void write_report(CrossReference& xref, const ReportOptions& options, const PageSetup& page, std::string& out) {
  Pager pager(out, page);
  if (options.listing) write_listing(xref, pager, out);
  sort_tables(xref, options.definition_order);
  write_summary(xref, pager, out);
  write_table(xref.labels, options.definition_order ? DEFINITION_ORDER_TITLE : APPEARANCE_ORDER_TITLE, pager, out);
  write_table(xref.registers, REGISTER_TITLE, pager, out);
  write_table(xref.flags, FLAG_TITLE, pager, out);
  out += table_rule();
}

}  // namespace tallygrid
