// Reading translate files and finding the first record whose prefix begins a line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/lineforge/translate_table.h"

namespace lineforge {
namespace {

// Loads translate files from text and checks the records kept, the line numbers reported as
// skipped, and the search for a prefix. load_translations fills the table and returns the skipped
// numbers, while first_prefix_of returns a record or null. Records keep their file order, on which
// both the comparisons here and the search depend.
std::vector<std::pair<std::string, std::string>> records_of(const TranslateTable& table) {
  std::vector<std::pair<std::string, std::string>> records;
  for (const TranslateRecord& record : table.records()) records.emplace_back(record.prefix, record.replacement);
  return records;
}

TEST(TranslateFile, SplitsEachLineAtItsFirstTwoEqualsSigns) {
  TranslateTable table;
  // "A=B=C" keeps A and B and drops what follows the second sign. Either field may be empty, and
  // the last line needs no line end.
  std::vector<std::size_t> skipped = load_translations("EXT 20,01=SMYFUNC\r\nA=B=C\nP=\n=S\nlast=line", table);
  EXPECT_TRUE(skipped.empty());
  using Pair = std::pair<std::string, std::string>;
  EXPECT_EQ(records_of(table),
            (std::vector<Pair>{{"EXT 20,01", "SMYFUNC"}, {"A", "B"}, {"P", ""}, {"", "S"}, {"last", "line"}}));
}

TEST(TranslateFile, SkipsLinesWithoutEqualsSignAndReportsTheirNumbers) {
  TranslateTable table;
  std::vector<std::size_t> skipped = load_translations("; header\nA=1\n\nno sign\r\nB=2\n", table);
  // Numbers count from 1 and include the empty third line, which is passed over without being
  // reported.
  EXPECT_EQ(skipped, (std::vector<std::size_t>{1, 4}));
  EXPECT_EQ(table.records().size(), 2u);
}

TEST(TranslateFile, KeepsLongFieldsWholeAndGrowsWithoutLimit) {
  std::string text;
  for (int i = 0; i < 2000; ++i)
    text += "PREFIX NUMBER " + std::to_string(i) + " OF MANY=REPLACEMENT " + std::to_string(i) + "\n";
  TranslateTable table;
  load_translations(text, table);
  ASSERT_EQ(table.records().size(), 2000u);
  EXPECT_EQ(table.records()[1999].prefix, "PREFIX NUMBER 1999 OF MANY");
  EXPECT_EQ(table.records()[1999].replacement, "REPLACEMENT 1999");
}

TEST(TranslateTableSearch, TakesTheFirstMatchingRecordInFileOrder) {
  TranslateTable table;
  load_translations("AB=first\nA=second\nAB=third\nABCD=fourth\n", table);
  struct Case {
    std::string_view line;
    const char* replacement;  // null: no record
  };
  // For "ABCDE" the record AB wins over the longer ABCD because it comes earlier; "AC" fails on AB
  // and falls to A.
  for (Case c :
       {Case{"ABCDE", "first"}, Case{"AC", "second"}, Case{"A", "second"}, Case{"B", nullptr}, Case{"", nullptr}}) {
    const TranslateRecord* record = table.first_prefix_of(c.line);
    if (c.replacement == nullptr) {
      EXPECT_EQ(record, nullptr) << c.line;
    } else {
      ASSERT_NE(record, nullptr) << c.line;
      EXPECT_EQ(record->replacement, c.replacement) << c.line;
    }
  }
}

}  // namespace
}  // namespace lineforge
