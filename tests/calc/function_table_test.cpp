// The function table: its 385 rows in catalog order, the names, the handlers,
// the prompt codes and line kinds, and the lookup by name.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/function_table.h"

namespace korvane {
namespace {

// The catalog order, written out independently of the table.
constexpr std::string_view MAIN_GROUP[] = {
    "%",
    "%CH",
    "*",
    "+",
    "-",
    "/",
    "1/X",
    "10\x18X",
    "<<",
    ">>",
    "ABS",
    "ACA",
    "ACCBYTE",
    "ACCHR",
    "ACOS",
    "ACX",
    "ADV",
    "ALENG",
    "AND",
    "ANUM",
    "AOFF",
    "AON",
    "ARCL",
    "AROT",
    "ASHF",
    "ASIN",
    "ASN",
    "ASTO",
    "ATAN",
    "ATOF",
    "ATOX",
    "AVIEW",
    "BEEP",
    "BIN",
    "BREAK",
    "CAT",
    "CF",
    "CHG2ASC",
    "CHS",
    "CLA",
    "CLD",
    "CLKEYS",
    "CLP",
    "CLRG",
    "CLRGX",
    "CLST",
    "CLX",
    "CL\xE4",
    "COPY",
    "COS",
    "COSH",
    "CREATE",
    "D-R",
    "DATE",
    "DATE+",
    "DDAYS",
    "DEC",
    "DEG",
    "DIRCNV",
    "DIRUTL",
    "DIRMEM",
    "DIRPGM",
    "DIRPRT",
    "DMY",
    "DOW",
    "DSE",
    "DWELL",
    "E\x18X",
    "EDIT",
    "EEX",
    "END",
    "ENG",
    "ENTER\x18",
    "EXEC",
    "E\x18X-1",
    "FACT",
    "FC?",
    "FC?C",
    "FIX",
    "FLGSTAT",
    "FRC",
    "FS?",
    "FS?C",
    "GETKEY",
    "GETKEYX",
    "GRAD",
    "GTO",
    "HEX",
    "HMS",
    "HMS+",
    "HMS-",
    "HR",
    "INPORT",
    "INT",
    "ISG",
    "LASTX",
    "LBL",
    "LN",
    "LN1+X",
    "LOG",
    "LPT#",
    "MAN",
    "MEAN",
    "NDIG?",
    "MDY",
    "MOD",
    "NORM",
    "NOT",
    "OCT",
    "OFF",
    "OR",
    "OUTPORT",
    "P-R",
    "PASN",
    "PI",
    "PORTSEL",
    "POSA",
    "PRA",
    "PRBUF",
    "PRFLAG",
    "PROMPT",
    "PRP",
    "PRREG",
    "PRREGX",
    "PRSTK",
    "PRX",
    "PSE",
    "PSIZE",
    "ZENTO",
    "R-D",
    "R-P",
    "R/S",
    "RAD",
    "RAN#",
    "RCL",
    "RCLFLAG",
    "RDN",
    "READA",
    "READK",
    "READR",
    "READRX",
    "READS",
    "READSUB",
    "REGMOVE",
    "REGSWAP",
    "RND",
    "RTN",
    "R\x18",
    "SCI",
    "SDEV",
    "SEED",
    "SEEKR",
    "SF",
    "SIGN",
    "SIN",
    "SINH",
    "SIZE?",
    "SKPCHR",
    "SQRT",
    "SST",
    "ST*",
    "ST+",
    "ST-",
    "ST/",
    "STO",
    "STOFLAG",
    "STOP",
    "TAN",
    "TANH",
    "TIME",
    "TONE",
    "TRACE",
    "VIEW",
    "WRTA",
    "WRTK",
    "WRTR",
    "WRTRX",
    "WRTS",
    "X\x18"
    "2",
    "X#0?",
    "X#Y?",
    "X<0?",
    "X<=0?",
    "X<=Y?",
    "X<>",
    "X<>F",
    "X<>Y",
    "X<Y?",
    "X=0?",
    "X=Y?",
    "X>0?",
    "X>Y?",
    "XEQ",
    "XOR",
    "XTOA",
    "Y\x18X",
    "\xE4+",
    "\xE4-",
    "\xE4REG",
    "\xE4REG?",
};

// The two ******* entries stand at index 72 and 110, which makes them rows 272 and 310 of the
// whole table. The 37 names between them begin with IB, the 74 after the second with RS. Position
// matters, since each entry is compared with the table row 200 places further on.
constexpr std::string_view INTERFACE_GROUP[] = {
    "ADROFF",  "ADRON",   "AID",     "ALENGIO", "ANUMDEL", "ATOXL",   "ATOXR",   "ATOXX",   "AUTOIO",  "CACT?",
    "CLRDEV",  "CLRLOOP", "CONFIG",  "DDL",     "DDT",     "DEVL",    "DEVT",    "DLNR?",   "FAVL?",   "FERR?",
    "FINDAID", "FINDID",  "GET",     "ID",      "ILSTAT",  "INA",     "INAC",    "INACL",   "INAE",    "INAN",
    "IND",     "INSTAT",  "INXB",    "LACT?",   "LAD",     "LISTEN",  "LOCAL",   "LOCK",    "LRFF?",   "MANIO",
    "NLOOP",   "NOTREM",  "OUTA",    "OUTAC",   "OUTACL",  "OUTAE",   "OUTAN",   "OUTXB",   "POLL",    "POLLD",
    "POLLE",   "POLLUNC", "PWRDN",   "PWRUP",   "RCLSEL",  "REMOTE",  "SELECT",  "SEND",    "SRQ?",    "STAT",
    "STOPIO",  "TACT?",   "TAD",     "TIMEOUT", "TOUT?",   "TRIGGER", "UNL",     "UNT",     "X<>FIO",  "XTOAL",
    "XTOAR",   "YTOAX",   "*******", "IBBNA",   "IBCAC",   "IBCLR",   "IBCMD",   "IBCMDA",  "IBCNT",   "IBDMA",
    "IBEOS",   "IBEOT",   "IBERR",   "IBFIND",  "IBGTS",   "IBIST",   "IBLOC",   "IBONL",   "IBPAD",   "IBPCT",
    "IBPPC",   "IBRD",    "IBRDA",   "IBRDF",   "IBRPP",   "IBRSC",   "IBRSP",   "IBRSV",   "IBSAD",   "IBSIC",
    "IBSRE",   "IBSTA",   "IBSTAT",  "IBSTOP",  "IBTMO",   "IBTRG",   "IBWAIT",  "IBWRT",   "IBWRTA",  "IBWRTF",
    "*******", "RSALRT?", "RSANS",   "RSBAUD",  "RSBRAK?", "RSBREAK", "RSCARRD", "RSCARRE", "RSCARRO", "RSCARRS",
    "RSCLEAR", "RSCOMAS", "RSCTS?",  "RSDIAL",  "RSDMODE", "RSDRATE", "RSDSET",  "RSDSR?",  "RSDTR",   "RSDUPLX",
    "RSECHO",  "RSESCGD", "RSESCST", "RSEXTND", "RSFLAGS", "RSFLOW",  "RSFRER?", "RSGETC",  "RSGETF",  "RSGETS",
    "RSHOOK",  "RSISCD?", "RSISRI?", "RSLNER?", "RSMODE",  "RSONLIN", "RSOPEN",  "RSOPTON", "RSOVRN?", "RSPARY",
    "RSPORT",  "RSPRER?", "RSPUTC",  "RSPUTS",  "RSQUIET", "RSQUIT",  "RSREGRD", "RSREGST", "RSREMT?", "RSREPT",
    "RSRESET", "RSREVRS", "RSRFUL?", "RSRGCNT", "RSRGNUM", "RSROVF?", "RSRTS",   "RSRXCNT", "RSRXLEN", "RSS3SET",
    "RSS4SET", "RSS5SET", "RSSENDF", "RSSPEAK", "RSSTAT",  "RSSTPBT", "RSTEMT?", "RSTFUL?", "RSTXLEN", "RSUART",
    "RSWORDL", "RSXACK",  "RSXNAK",  "RSXOFF",  "RSXON",
};

TEST(FunctionTable, HoldsEveryRowInCatalogOrder) {
  auto table = function_table().rows();
  // The counts are asserted, not just expected, because the loops below use them as fixed bounds
  // and would index past a shorter list. They also catch a comma lost between two names, which
  // would silently join the literals. X\x18 and 2 need that joining: in one literal, \x182 would
  // be read as a single hex escape.
  ASSERT_EQ(std::size(MAIN_GROUP), 200u);
  ASSERT_EQ(std::size(INTERFACE_GROUP), 185u);
  ASSERT_EQ(table.size(), 385u);
  ASSERT_EQ(function_table().main_group_size(), 200u);
  for (size_t i = 0; i < 200; ++i) EXPECT_EQ(table[i].name, MAIN_GROUP[i]) << "row " << i;
  // Row 200 + i pairs with interface entry i, so ADROFF is expected in row 200 and RSXON, entry
  // 184, in row 384, the last.
  for (size_t i = 0; i < 185; ++i) EXPECT_EQ(table[200 + i].name, INTERFACE_GROUP[i]) << "row " << 200 + i;
}

// Names already met are kept in a set to find duplicates. The separators share one name, so they
// are counted instead and never reach the set.
TEST(FunctionTable, NamesAreUniqueApartFromTheSeparatorsAndEveryRowHasAHandler) {
  std::set<std::string_view> seen;
  int separators = 0;
  for (const auto& row : function_table().rows()) {
    // This check comes before the separator test, so the ******* rows need a handler too.
    EXPECT_NE(row.handler, nullptr) << row.name;
    EXPECT_LE(row.name.size(), 8u) << row.name;
    if (row.name == "*******") {
      ++separators;
      continue;
    }
    EXPECT_TRUE(seen.insert(row.name).second) << "duplicate " << row.name;
  }
  EXPECT_EQ(separators, 2);
}

TEST(FunctionTable, PromptCodesAndLineKinds) {
  struct Case {
    std::string_view name;
    // Holds either a character or a small number. The numbers 1 to 16 each occur once in the cases
    // below, while '3' for LPT# is a character code and differs from the 3 of FC?C.
    uint8_t prompt;
    // A blank is a value of its own, so CLP is not counted as plain below although its prompt code
    // 'n' is the same as that of SIN.
    char kind;
  };
  const Case cases[] = {
      {"<<", 8, 'T'},       {">>", 9, 'T'},    {"ARCL", 'm', 'T'}, {"ASN", 'y', ' '},   {"ASTO", 'l', 'T'},
      {"CAT", 'y', ' '},    {"CF", 'y', 'T'},  {"SF", 'y', 'T'},   {"FS?", 'y', 'T'},   {"FIX", 'y', 'T'},
      {"SCI", 'y', 'T'},    {"ENG", 'y', 'T'}, {"ISG", 'y', 'T'},  {"RCL", 'y', 'T'},   {"STO", 'y', 'T'},
      {"VIEW", 'y', 'T'},   {"CLP", 'n', ' '}, {"EEX", 'n', ' '},  {"R/S", 'n', ' '},   {"READSUB", 'n', ' '},
      {"SST", 'n', ' '},    {"COPY", 10, ' '}, {"DSE", 1, 'T'},    {"EDIT", 16, ' '},   {"FC?", 2, 'T'},
      {"FC?C", 3, 'T'},     {"FS?C", 4, 'T'},  {"GTO", 'y', 'G'},  {"LBL", 'y', 'L'},   {"LPT#", '3', 'T'},
      {"PRP", 15, ' '},     {"ST*", 13, 'T'},  {"ST+", 11, 'T'},   {"ST-", 12, 'T'},    {"ST/", 14, 'T'},
      {"TONE", 5, 'T'},     {"X<>", 6, 'T'},   {"XEQ", 'y', 'X'},  {"\xE4REG", 7, 'T'}, {"SIN", 'n', 'S'},
      {"RSBAUD", 'n', 'S'},
  };
  for (const auto& c : cases) {
    const FunctionEntry* f = find_function(c.name);
    ASSERT_NE(f, nullptr) << c.name;
    EXPECT_EQ(f->prompt, c.prompt) << c.name;
    EXPECT_EQ(f->kind, c.kind) << c.name;
  }
  // Every other row is a function without argument recorded as an S line.
  int plain = 0;
  for (const auto& row : function_table().rows()) plain += row.prompt == 'n' && row.kind == 'S';
  // The 41 cases include SIN and RSBAUD, two plain samples, which leaves 39 exceptions and 346
  // plain rows. Giving another row its own prompt code or line kind lowers the count, so the cases
  // and the 39 have to change with it.
  EXPECT_EQ(plain, 385 - 39);
}

TEST(FunctionTable, FindsOnlyExactNamesMainGroupFirst) {
  auto table = function_table().rows();
  // Results are compared by address, so rows() has to expose the same storage that find_function
  // points into; a copied table would hold equal names and still fail. Row 154 is the zero-based
  // place of SIN in the main list.
  EXPECT_EQ(find_function("SIN"), &table[154]);
  // Case and blanks count as part of the name, and an empty name gives null rather than some first
  // row.
  EXPECT_EQ(find_function("sin"), nullptr);
  EXPECT_EQ(find_function("SIN "), nullptr);
  EXPECT_EQ(find_function(""), nullptr);
  // IND is an interface function: found after the main group.
  const FunctionEntry* ind = find_function("IND");
  ASSERT_NE(ind, nullptr);
  // IND is entry 30 of its list and so row 230. The subtraction is valid only for a pointer into
  // the array that starts at table.data().
  EXPECT_GE(ind - table.data(), 200);
  // The first separator wins over the second.
  EXPECT_EQ(find_function("*******"), &table[272]);
  const FunctionEntry* ibstat = find_function("IBSTAT");
  ASSERT_NE(ibstat, nullptr);
  // Stepping to the neighbours works because the rows are contiguous and IBSTAT, row 302, is not
  // at either end. A lookup that accepted a row name as a mere prefix would stop one row early, at
  // IBSTA.
  EXPECT_EQ(ibstat[-1].name, "IBSTA");
  EXPECT_EQ(ibstat[1].name, "IBSTOP");
  for (const auto& row : table) {
    if (row.name != "*******") {
      // The loop variable has to be a reference, since &row must be the address inside the table.
      // Separators are left out because a search from row 310 would give row 272.
      EXPECT_EQ(find_function(row.name), &row) << row.name;
    }
  }
}

// Every name of the table is bound by exactly one family, and the rows still
// waiting for their subsystem are these; the list shrinks as families land.
TEST(FunctionTable, EveryNameIsBoundOnceAndTheWaitingRowsAreKnown) {
  EXPECT_EQ(function_table().faults(), std::vector<std::string>{});
  std::vector<std::string> waiting;
  for (const auto& row : function_table().rows())
    if (row.handler == not_implemented_handler()) waiting.emplace_back(row.name);
  // A waiting row has a non-null handler, the placeholder, so a plain null check lets it pass;
  // this list is what finds it.
  EXPECT_EQ(waiting, std::vector<std::string>{});
}

// The traits stand for what the keyboard and the prompts used to ask by name.
TEST(FunctionTable, TraitsMarkTheFunctionsThatActDifferently) {
  struct Case {
    std::string_view name;
    // A set of bits: SST carries two, joined with |. The whole mask is compared, so an extra bit
    // fails just as a missing one does.
    uint16_t traits;
  };
  const Case cases[] = {
      {"SST", trait::ACTS_IN_PROGRAM_MODE | trait::CONTINUES_RUN},
      {"CAT", trait::ACTS_IN_PROGRAM_MODE},
      {"R/S", trait::CONTINUES_RUN},
      {"EDIT", trait::EMPTY_NAME_ALLOWED},
      {"COPY", trait::EMPTY_NAME_ALLOWED},
      {"PRP", trait::EMPTY_NAME_ALLOWED},
      {"XEQ", trait::SEEKS_LABEL | trait::ASKS_NAME_IN_PROGRAM_MODE},
      {"GTO", trait::SEEKS_LABEL | trait::TAKES_LINE_NUMBER},
      {"LBL", trait::DEFINES_LABEL},
      {"ASN", trait::ASSIGNS_KEY},
      {"STO", trait::TAKES_STORE_OPERATOR},
  };
  int marked = 0;
  for (const auto& row : function_table().rows()) marked += row.traits != trait::NONE;
  // Eleven rows are marked and eleven cases listed. Together with the checks by name this shows
  // that no other row has a trait, so marking a further row needs a case here.
  EXPECT_EQ(marked, static_cast<int>(std::size(cases)));
  for (const auto& c : cases) {
    const FunctionEntry* f = find_function(c.name);
    ASSERT_NE(f, nullptr) << c.name;
    EXPECT_EQ(f->traits, c.traits) << c.name;
  }
}

}  // namespace
}  // namespace korvane
