// Derives the first name table from the calculator's names table, so the two cannot drift.
#include "tools/lineforge/first_table.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>
#include <vector>

#include "names/function_names.h"

namespace lineforge {
namespace {

// Rows of the function table that a listing line never turns into (found, if at all,
// in the second table).
constexpr std::array<std::string_view, 50> EXCLUDED_NAMES{
    "MAN",    "NORM",   "TRACE",  "*******", "ADROFF", "ADRON",   "ALENGIO", "ANUMDEL", "ATOXL", "ATOXR",
    "ATOXX",  "CACT?",  "DLNR?",  "FAVL?",   "FERR?",  "FINDID",  "ILSTAT",  "INA",     "INAC",  "INACL",
    "INAE",   "INAN",   "IND",    "INSTAT",  "INXB",   "LACT?",   "LISTEN",  "LOCAL",   "LRFF?", "MANIO",
    "NLOOP",  "NOTREM", "OUTA",   "OUTAC",   "OUTACL", "OUTAE",   "OUTAN",   "OUTXB",   "PWRDN", "PWRUP",
    "REMOTE", "SELECT", "STOPIO", "TACT?",   "TOUT?",  "TRIGGER", "X<>FIO",  "XTOAL",   "XTOAR", "YTOAX",
};

// The kind of the functions that act at once and are never recorded.
constexpr char NOT_RECORDED = ' ';

// The one name of the first table that is not a calculator function.
constexpr NameKind DELETE_CHARACTER{"\x7F", 'S'};

// The same names sorted when the program is compiled, searched by halving:
// the calculator's one-liners build the table at every start.
constexpr std::array<std::string_view, EXCLUDED_NAMES.size()> SORTED_EXCLUDED_NAMES = [] {
  std::array<std::string_view, EXCLUDED_NAMES.size()> names = EXCLUDED_NAMES;
  std::sort(names.begin(), names.end());
  return names;
}();

bool excluded(const NameKind& row) {
  return row.kind == NOT_RECORDED ||
         std::binary_search(SORTED_EXCLUDED_NAMES.begin(), SORTED_EXCLUDED_NAMES.end(), row.name);
}

}  // namespace

NameTable build_first_table(std::span<const NameKind> function_rows) {
  std::vector<NameKind> kept;
  std::copy_if(function_rows.begin(), function_rows.end(), std::back_inserter(kept),
               [](const NameKind& row) { return !excluded(row); });
  kept.push_back(DELETE_CHARACTER);
  return NameTable(std::move(kept));
}

const NameTable& first_table() {
  static const NameTable table = [] {
    std::vector<NameKind> rows;
    for (const korvane::FunctionName& entry : korvane::FUNCTION_NAMES) rows.push_back({entry.name, entry.kind});
    return build_first_table(rows);
  }();
  return table;
}

}  // namespace lineforge
