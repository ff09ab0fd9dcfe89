// The second name table's constant names.
#include "tools/lineforge/second_table.h"

#include <array>
#include <string_view>
#include <vector>

namespace lineforge {
namespace {

constexpr std::array<std::string_view, 72> SECOND_TABLE_NAMES{
    "ACA",     "ACCHR",  "ACCOL",  "ACSPEC", "ACX",     "AUTOIO", "BLDSPEC", "CREATE", "DIR",    "FINDID",  "FMT",
    "INA",     "IND",    "INSTAT", "LIST",   "LISTEN",  "LOCAL",  "MANIO",   "MRG",    "OUTA",   "PRA",     "PRBUF",
    "PRFLAGS", "PRKEYS", "PRP",    "PRPLOT", "PRPLOTP", "PRREG",  "PRREGX",  "PRSTK",  "PRX",    "PR\xE4",  "PURGE",
    "PWRDN",   "PWRUP",  "RDTA",   "RDTAX",  "READA",   "READK",  "READP",   "READR",  "READRX", "READS",   "READSUB",
    "REGPLOT", "REMOTE", "RENAME", "RSUB",   "SEC",     "SEEKR",  "SELECT",  "SKPCHR", "SKPCOL", "STKPLOT", "STOPIO",
    "TRIGGER", "UNSEC",  "VER",    "VERIFY", "WALL",    "WDTA",   "WDTAX",   "WPRV",   "WRTA",   "WRTK",    "WRTP",
    "WRTPV",   "WRTR",   "WRTRX",  "WRTS",   "WSTS",    "ZERO",
};

NameTable build_second_table() {
  std::vector<NameKind> rows;
  for (std::string_view name : SECOND_TABLE_NAMES) rows.push_back({name, 'S'});
  return NameTable(std::move(rows));
}

}  // namespace

const NameTable& second_table() {
  // The table is built on the first call, once even if several threads arrive together, and the
  // reference stays valid for later callers.
  static const NameTable table = build_second_table();
  return table;
}

}  // namespace lineforge
