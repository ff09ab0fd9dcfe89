// The two name tables: what the first takes from the calculator's function table, and the second.
#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "tools/lineforge/first_table.h"
#include "tools/lineforge/second_table.h"

namespace lineforge {
namespace {

// Checks the two name tables by asking for their size, whether they hold a name, and its kind, the
// one-character code it is filed under. One test gives build_first_table a few made-up rows, so
// that its selection rules show without the calculator's own names. The others query the tables
// that first_table and second_table return.
TEST(FirstTable, HoldsTheCalculatorsProgrammableNamesAndTheDeleteCharacter) {
  const NameTable& table = first_table();
  EXPECT_EQ(table.size(), 325u);
  EXPECT_EQ(table.kind_of("\x7F"), 'S');
}

TEST(FirstTable, KeepsEachFunctionsLineKind) {
  const NameTable& table = first_table();
  struct Case {
    std::string_view name;
    char kind;
  };
  constexpr std::array<Case, 12> CASES{{
      {"SIN", 'S'},
      {"STO", 'T'},
      {"LPT#", 'T'},
      {"\xE4REG", 'T'},
      {"GTO", 'G'},
      {"LBL", 'L'},
      {"XEQ", 'X'},
      {"ENTER\x18", 'S'},
      {"CL\xE4", 'S'},
      {"END", 'S'},
      {"AUTOIO", 'S'},
      {"RSXON", 'S'},
  }};
  for (const Case& c : CASES) EXPECT_EQ(table.kind_of(c.name), c.kind) << c.name;
}

TEST(FirstTable, LeavesOutUnrecordedPrinterModeSeparatorAndExcludedInterfaceNames) {
  const NameTable& table = first_table();
  constexpr std::array<std::string_view, 20> LEFT_OUT{
      "ASN", "CAT",  "CLP",   "COPY",    "EDIT",   "EEX", "PRP", "R/S",    "READSUB", "SST",
      "MAN", "NORM", "TRACE", "*******", "ADROFF", "INA", "IND", "X<>FIO", "XTOAL",   "YTOAX",
  };
  // INA and READSUB are missing here but present in the second table, so absence from this one
  // does not make a name untranslatable.
  for (std::string_view name : LEFT_OUT) EXPECT_FALSE(table.contains(name)) << name;
}

TEST(FirstTable, IsDerivedFromWhateverRowsItIsGiven) {
  constexpr std::array<NameKind, 5> ROWS{{
      {"FOO", 'S'},
      {"BAR", ' '},
      {"MAN", 'S'},
      {"BAZ", 'T'},
      {"FOO", 'T'},
  }};
  // BAR is dropped for its blank kind and MAN for its name, although its kind is 'S'. The delete
  // character is added without any row asking for it.
  NameTable table = build_first_table(ROWS);
  EXPECT_EQ(table.size(), 3u);  // FOO, BAZ and 0x7F
  EXPECT_EQ(table.kind_of("FOO"), 'S') << "a repeated name keeps its first row";
  EXPECT_EQ(table.kind_of("BAZ"), 'T');
  EXPECT_FALSE(table.contains("BAR"));
  EXPECT_FALSE(table.contains("MAN"));
}

TEST(SecondTable, Holds72FunctionNames) {
  const NameTable& table = second_table();
  EXPECT_EQ(table.size(), 72u);
  for (std::string_view name : {"ACA", "INA", "PR\xE4", "READSUB", "ZERO"}) EXPECT_EQ(table.kind_of(name), 'S') << name;
}

}  // namespace
}  // namespace lineforge
