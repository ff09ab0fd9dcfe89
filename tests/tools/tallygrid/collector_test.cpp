// Tests of line classification: which table a line uses and how, the tests that
// guard the next line, the lines that end a block, the summary marks and the
// table limit.
#include "tools/tallygrid/collector.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/tools/tallygrid/test_support.h"

namespace tallygrid {
namespace {

using testing::collect;

enum class Where { LABELS, REGISTERS, FLAGS, NONE };

struct LineCase {
  std::string line;
  Where where;
  std::string name;  // entry name, and the name the listing shows
  std::string type;  // reference type, and the type the listing shows
};

class ClassifyTest : public ::testing::TestWithParam<LineCase> {};

const Table* table_of(const CrossReference& xref, Where where) {
  switch (where) {
    case Where::LABELS: return &xref.labels;
    case Where::REGISTERS: return &xref.registers;
    case Where::FLAGS: return &xref.flags;
    case Where::NONE: return nullptr;
  }
  return nullptr;
}

TEST_P(ClassifyTest, PutsTheLineWhereItBelongs) {
  const LineCase& c = GetParam();
  const CrossReference xref = collect({"LMAIN", c.line});
  ASSERT_EQ(xref.line_count, 2);
  for (Where where : {Where::LABELS, Where::REGISTERS, Where::FLAGS}) {
    // The label table always holds MAIN from line 1.
    const std::size_t expected = (where == c.where ? 1u : 0u) + (where == Where::LABELS ? 1u : 0u);
    EXPECT_EQ(table_of(xref, where)->entries().size(), expected) << c.line;
  }
  if (const Table* table = table_of(xref, c.where)) {
    const Entry& entry = table->entries().back();
    EXPECT_EQ(entry.name, c.name);
    ASSERT_EQ(entry.references.size(), 1u);
    EXPECT_EQ(entry.references[0].line, 2);
    EXPECT_EQ(entry.references[0].type, c.type);
  }
  ASSERT_EQ(xref.blocks.size(), 1u);
  ASSERT_EQ(xref.blocks[0].size(), 2u);
  const ListedLine& listed = xref.blocks[0][1].line;
  EXPECT_EQ(listed.line, 2);
  EXPECT_EQ(listed.name, c.name);
  EXPECT_EQ(listed.type, c.type);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ClassifyTest,
    ::testing::Values(
        LineCase{"TSTO 01", Where::REGISTERS, "01", "STO"}, LineCase{"TSTO IND 05", Where::REGISTERS, "05", "STO IND"},
        LineCase{"TRCL STK X", Where::REGISTERS, "STK X", "RCL"},
        LineCase{"TRCL IND STK Y", Where::REGISTERS, "STK Y", "RCL IND"},
        LineCase{"TARCL IND 07", Where::REGISTERS, "07", "ARCL IND"},
        LineCase{"TSTO 01   ", Where::REGISTERS, "01", "STO"}, LineCase{"XIND 07", Where::REGISTERS, "07", "XIND"},
        LineCase{"XMAIN2", Where::LABELS, "MAIN2", "XEQ"}, LineCase{"M01", Where::LABELS, "01", "LBL"},
        LineCase{"LINDEX", Where::LABELS, "INDEX", "LBL"}, LineCase{"TSF 05", Where::FLAGS, "05", "SF"},
        LineCase{"TFS?C 12", Where::FLAGS, "12", "FS?C"},
        // A flag's type is its function alone: IND stays with the flag name.
        LineCase{"TCF IND 03", Where::FLAGS, "IND 03", "CF"}, LineCase{"TFS? IND 12", Where::FLAGS, "IND 12", "FS?"},
        LineCase{"TFIX 4", Where::NONE, "FIX 4", "T"}, LineCase{"TENG 3", Where::NONE, "ENG 3", "T"},
        LineCase{"TTONE 5", Where::NONE, "TONE 5", "T"}, LineCase{"N2.5", Where::NONE, "2.5", "Number"},
        LineCase{"AHELLO  ", Where::NONE, "HELLO", "Alpha"}, LineCase{"@ WORLD", Where::NONE, " WORLD", "Append"},
        LineCase{"SSIN", Where::NONE, "SIN", "Func"}, LineCase{"CTEMP", Where::NONE, "TEMP", "C"},
        LineCase{"F1", Where::NONE, "1", "F"}, LineCase{"D2", Where::NONE, "2", "D"},
        LineCase{"?ODD", Where::NONE, "ODD", "?"}));

TEST(CollectorTest, FirstLineMustBeALabelAndNamesTheProgram) {
  Collector collector;
  EXPECT_EQ(collector.add_line("SSIN"), LineResult::NOT_A_LABEL);

  for (std::string_view first : {"LMAIN", "MMAIN", "GMAIN", "XMAIN"}) {
    const CrossReference xref = collect({first, "SEND"});
    EXPECT_EQ(xref.program_name(), "MAIN") << first;
    ASSERT_EQ(xref.labels.entries().size(), 1u);
    EXPECT_EQ(xref.labels.entries()[0].references[0].type, "LBL") << first;
  }
  EXPECT_EQ(CrossReference().program_name(), "");
}

// The listing of XREF in a compact form: blocks separated by " / ", rows by
// ", ", an alternative after " ? ".
std::string outline(const CrossReference& xref) {
  std::string text;
  for (const Block& block : xref.blocks) {
    if (!text.empty()) text += " / ";
    for (std::size_t row = 0; row < block.size(); ++row) {
      if (row > 0) text += ", ";
      text += std::to_string(block[row].line.line);
      if (block[row].alternative) text += " ? " + std::to_string(block[row].alternative->line);
    }
  }
  return text;
}

struct FlowCase {
  std::vector<std::string_view> lines;  // after line 1, LMAIN
  std::string outline;
};

class FlowTest : public ::testing::TestWithParam<FlowCase> {};

TEST_P(FlowTest, BuildsBlocksAndAlternatives) {
  Collector collector;
  collector.add_line("LMAIN");
  for (std::string_view line : GetParam().lines) collector.add_line(line);
  EXPECT_EQ(outline(collector.result()), GetParam().outline);
}

INSTANTIATE_TEST_SUITE_P(
    Flow, FlowTest,
    ::testing::Values(
        FlowCase{{"TFS? 05", "GA", "SSIN"}, "1, 2 ? 3, 4"},
        FlowCase{{"TISG 01", "GA", "SRTN", "SSIN"}, "1, 2 ? 3, 4 / 5"},
        FlowCase{{"SX=Y?", "SRTN", "SCOS"}, "1, 2 ? 3, 4"},
        // Only the direct ISG and DSE guard the next line.
        FlowCase{{"TDSE IND 01", "XB", "SSIN"}, "1, 2, 3, 4"}, FlowCase{{"TISG IND 01", "GA", "SSIN"}, "1, 2, 3 / 4"},
        FlowCase{{"TFC?C 07", "TSTO 01", "SSIN"}, "1, 2 ? 3, 4"},
        // An unconditional GTO or a text RTN of any kind ends the block.
        FlowCase{{"GA", "MA", "SRTN", "SSIN"}, "1, 2 / 3, 4 / 5"}, FlowCase{{"GIND 05", "SSIN"}, "1, 2 / 3"},
        FlowCase{{"ARTN", "SRTN", "SSIN"}, "1, 2 / 3 / 4"}, FlowCase{{"XA", "SSIN"}, "1, 2, 3"},
        // SF is no test; every function with '?' in its name is one.
        FlowCase{{"TSF 05", "GA"}, "1, 2, 3"}, FlowCase{{"SSIZE?", "TSTO 00", "S\xE4REG?", "SSIN"}, "1, 2 ? 3, 4 ? 5"},
        // A test in the alternative column guards the line after it, which gets
        // a row of its own and keeps the block open.
        FlowCase{{"TFS? 01", "SX=Y?", "GA", "SSIN"}, "1, 2 ? 3, 4, 5"},
        FlowCase{{"TFS? 01", "TFS? 02", "TFS? 03", "GA", "GB", "SSIN"}, "1, 2 ? 3, 4 ? 5, 6 / 7"}));

struct MarkCase {
  std::string_view line;
  SummaryMarks marks;
};

class MarkTest : public ::testing::TestWithParam<MarkCase> {};

TEST_P(MarkTest, MarksTheSummary) {
  const SummaryMarks marks = collect({"LMAIN", GetParam().line}).marks;
  const SummaryMarks& expected = GetParam().marks;
  EXPECT_EQ(marks.fix_sci, expected.fix_sci);
  EXPECT_EQ(marks.user_mode, expected.user_mode);
  EXPECT_EQ(marks.printer_usage, expected.printer_usage);
  EXPECT_EQ(marks.angular_mode, expected.angular_mode);
}

INSTANTIATE_TEST_SUITE_P(
    Marks, MarkTest,
    ::testing::Values(MarkCase{"TFIX 2", {true, false, false, false}}, MarkCase{"TSCI 3", {true, false, false, false}},
                      MarkCase{"TENG 3", {false, false, false, false}},
                      MarkCase{"TFS? 40", {true, false, false, false}}, MarkCase{"TSF 27", {false, true, false, false}},
                      MarkCase{"TFC? 27", {false, true, false, false}}, MarkCase{"TCF 21", {false, false, true, false}},
                      MarkCase{"TSF 021", {false, false, true, false}},
                      MarkCase{"TSF IND 21", {false, false, false, false}},
                      MarkCase{"TSF 123456789012345678901234567890", {false, false, false, false}},
                      MarkCase{"SDEG", {false, false, false, true}}, MarkCase{"SRAD", {false, false, false, true}},
                      MarkCase{"SGRAD", {false, false, false, true}}, MarkCase{"TSF 42", {false, false, false, true}},
                      MarkCase{"TCF 43", {false, false, false, true}},
                      MarkCase{"TFS? 42", {false, false, false, false}},
                      MarkCase{"TSTO 21", {false, false, false, false}}));

TEST(CollectorTest, TableHoldsNinetyNineNames) {
  Collector collector;
  collector.add_line("LMAIN");
  for (int label = 1; label < 99; ++label) {
    ASSERT_EQ(collector.add_line("GL" + std::to_string(label)), LineResult::ADDED);
  }
  // The other tables are not affected.
  EXPECT_EQ(collector.add_line("TSTO 01"), LineResult::ADDED);
  // Full: even a name already present overflows it, and gets no reference.
  EXPECT_EQ(collector.add_line("XL5"), LineResult::TABLE_FULL);
  EXPECT_EQ(collector.result().labels.entries().size(), TABLE_LIMIT);
  EXPECT_EQ(collector.result().labels.entries()[5].references.size(), 1u);

  Collector registers;
  registers.add_line("LMAIN");
  for (int r = 0; r < 99; ++r) registers.add_line("TSTO " + std::to_string(r));
  EXPECT_EQ(registers.add_line("GIND 05"), LineResult::TABLE_FULL);
}

}  // namespace
}  // namespace tallygrid
