// Tests of the report: listing rows, the summary box, table rows and their
// wrapping, the label orders, pagination, and a whole report of a fixture.
#include "tools/tallygrid/report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/tools/tallygrid/test_support.h"
#include "tools/tallygrid/program_reader.h"

namespace tallygrid {
namespace {

using testing::collect;

std::string pad40(std::string text) {
  text.resize(40, ' ');
  return text;
}

// Only text ended by a newline counts: "a\nb" yields just "a", so a check over these rows does not
// see an unfinished last row.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

// Takes the cross reference by value, so whatever order write_report gives the tables stays in
// this copy, and a test can report one const object twice with different options. PageSetup{}
// leaves paging off.
std::string unpaged_report(CrossReference xref, ReportOptions options = {}) {
  std::string out;
  write_report(xref, options, PageSetup{}, out);
  return out;
}

TEST(ListingTest, ShowsBlocksAlternativesAndTargets) {
  const CrossReference xref = collect({"LMAIN", "TFS? 05", "GA", "XSUB", "SRTN", "TSTO IND 07", "MA"});
  std::string out;
  Pager pager(out, PageSetup{});
  write_listing(xref, pager, out);
  const std::string expected =
      "Line  Type   Instruction                   Execute If True\n"
      "\n" +
      pad40("   1  LBL    MAIN") + "\n" + pad40("   2  FS?    05") + pad40("   3  GTO    A") + "\n" +
      pad40("   4  XEQ    SUB") + pad40("   ===> SUB") + "\n" + pad40("   5  Func   RTN") + "\n" +
      // A block that does not start with a label gets one more blank line.
      "\n\n" + pad40("   6  STO IND07") + "\n" + pad40("   7  LBL    A") + "\n";
  EXPECT_EQ(out, expected);
}

TEST(ListingTest, ASixDigitLineNumberKeepsABlankBeforeItsType) {
  CrossReference xref = collect({"LMAIN", "SSIN"});
  // Overwrites the number of the second line in the first block, which saves collecting 123456
  // lines. The number takes all six columns up to the type, so one blank is put in and the type's
  // padding gives one up: SIN still starts in column 13.
  xref.blocks.at(0).at(1).line.line = 123456;
  std::string out;
  Pager pager(out, PageSetup{});
  write_listing(xref, pager, out);
  EXPECT_NE(out.find(pad40("123456 Func  SIN")), std::string::npos) << out;
}

TEST(ListingTest, LongTextsWidenTheRowInsteadOfBeingCut) {
  const std::string text(60, 'Q');
  const CrossReference xref = collect({"LMAIN", "TFS? 01", "A" + text});
  const std::vector<std::string> lines = lines_of(unpaged_report(xref));
  const auto row =
      std::find_if(lines.begin(), lines.end(), [](const std::string& line) { return line.starts_with("   2"); });
  ASSERT_NE(row, lines.end());
  // The Alpha line is the alternative of FS?, so it stands after 40 columns of left half and 13 of
  // number and type; the row grows to 113 characters.
  EXPECT_EQ(*row, pad40("   2  FS?    01") + "   3  Alpha  " + text);
}

TEST(SummaryTest, ShowsCountsAndMarks) {
  // SF 27 counts as the one flag used and also sets the User mode mark, and the END is one of the
  // five lines.
  CrossReference xref = collect({"LPROG", "TFIX 2", "TSTO 01", "TSF 27", "SEND"});
  std::string out;
  Pager pager(out, PageSetup{});
  write_summary(xref, pager, out);
  EXPECT_EQ(out,
            "+--------------------------------------+---------------------------------------+\n"
            "|  PROGRAM NAME:             PROG      |                                       |\n"
            "|  NUMBER OF LINES:          5         |  Fix/Sci:       YES                   |\n"
            "|  NUMBER OF LABELS:         1         |  User mode:     YES                   |\n"
            "|  NUMBER OF REGISTERS USED: 1         |  Printer usage: NO                    |\n"
            "|  NUMBER OF FLAGS USED:     1         |  Angular mode:  NO                    |\n");
}

TEST(SummaryTest, LongProgramNameMovesTheRightHalf) {
  const std::string name(20, 'P');
  CrossReference xref = collect({"L" + name});
  std::string out;
  Pager pager(out, PageSetup{});
  write_summary(xref, pager, out);
  const std::vector<std::string> lines = lines_of(out);
  // The name field is 10 wide and ends at the middle bar in column 39. Twenty characters push that
  // bar to column 49 and the row to 90 characters.
  EXPECT_EQ(lines[1], "|  PROGRAM NAME:             " + name + "|" + std::string(39, ' ') + "|");
  // The other rows keep their columns.
  EXPECT_EQ(lines[2].substr(39), "|  Fix/Sci:       NO                    |");
}

Table table_of(const std::vector<std::pair<std::string, std::vector<Reference>>>& entries) {
  Table table;
  for (const auto& [name, references] : entries) {
    for (const Reference& reference : references) table.add(name, reference.line, reference.type);
  }
  return table;
}

std::string table_text(const Table& table) {
  std::string out;
  Pager pager(out, PageSetup{});
  write_table(table, "Title:  ", pager, out);
  return out;
}

TEST(TableTest, WrapsReferencesAndPadsTypes) {
  std::vector<Reference> stores;
  for (int line = 1; line <= 10; ++line) stores.push_back({line, "STO"});
  const Table table = table_of({{"01", stores}, {"05", {{11, "STO IND"}, {12, "ARCL IND"}, {13, "VIEW"}}}});
  EXPECT_EQ(table_text(table),
            "+------------------------------------------------------------------------------+\n"
            "|   Title:                                                                     |\n"
            "+------------------------------------------------------------------------------+\n"
            "|  01        1 STO    2 STO    3 STO    4 STO    5 STO    6 STO    7 STO       |\n"
            "|            8 STO    9 STO   10 STO                                           |\n"
            "|  05       11 STO IND        12 ARCL IND       13 VIEW                        |\n");
}

TEST(TableTest, WideLineNumbersStillEndInABlankAndThePaddedType) {
  // Numbers are right-aligned in four columns, so 10005 makes its place ten columns wide and
  // 123456 makes it eleven; what follows moves right by the surplus.
  const Table table = table_of({{"10", {{10005, "LBL"}, {10006, "GTO"}, {123456, "XEQ"}, {7, "STO IND"}}}});
  EXPECT_EQ(table_text(table).substr(3 * 81),
            "|  10     10005 LBL 10006 GTO 123456 XEQ    7 STO IND                          |\n");
}

TEST(TableTest, EveryRowEndsInColumn79AndNothingIsCut) {
  // Fillers that no other part of the table holds, so that they can be counted.
  const std::string long_type(30, '#');
  const std::string huge_type(75, '%');
  const std::string long_name(70, '&');
  // As wide as the whole space between the bars, while names start in column 3, so this one has to
  // be broken over rows. Counting the fillers in the whole text finds its characters wherever the
  // breaks fall.
  const std::string huge_name(78, '=');
  std::vector<Reference> references;
  for (int line = 1; line <= 12; ++line) {
    references.push_back({line * 1000, line % 3 == 0 ? long_type : "ARCL IND"});
  }
  references.push_back({99999, huge_type});
  const Table table =
      table_of({{"LONGNAME12", references}, {long_name, {{1, "XEQ"}, {2, "GTO"}}}, {huge_name, {{3, "LBL"}}}});
  const std::string text = table_text(table);
  for (const std::string& row : lines_of(text)) {
    // ASSERT rather than EXPECT, since front() and back() below need a row that is not empty.
    ASSERT_EQ(row.size(), 80u) << row;
    EXPECT_TRUE(row.front() == '|' || row.front() == '+') << row;
    EXPECT_TRUE(row.back() == '|' || row.back() == '+') << row;
  }
  EXPECT_EQ(std::count(text.begin(), text.end(), '#'), 4 * 30);
  EXPECT_EQ(std::count(text.begin(), text.end(), '%'), 75);
  EXPECT_EQ(std::count(text.begin(), text.end(), '&'), 70);
  EXPECT_EQ(std::count(text.begin(), text.end(), '='), 78);
  // A ten-character name reaches into the number column, so the first reference follows it after
  // one blank instead of starting in column 10.
  EXPECT_NE(text.find("LONGNAME12 1000 ARCL IND"), std::string::npos);
  EXPECT_NE(text.find("99999 %%%"), std::string::npos);
}

// Reads the names of the Labels table back from a report, from column 3 up to the first blank. The
// report must hold that table, and each label must fit in one row, since a continuation row would
// give an empty name.
std::vector<std::string> label_rows(const std::string& report) {
  std::vector<std::string> names;
  const std::vector<std::string> lines = lines_of(report);
  auto line =
      std::find_if(lines.begin(), lines.end(), [](const std::string& text) { return text.starts_with("|   Labels"); });
  // Steps over the title and the border under it; the border that closes the table starts with '+'
  // and ends the loop.
  for (line += 2; line < lines.end() && line->starts_with("|  "); ++line) {
    names.push_back(line->substr(3, line->find(' ', 3) - 3));
  }
  return names;
}

TEST(LabelOrderTest, DefinitionOrderPutsUndefinedLabelsLastInOrderOfAppearance) {
  const CrossReference xref = collect({"LMAIN", "XZED", "GB", "XYEW", "MB", "XEX", "MA", "GA", "LZZ"});
  EXPECT_EQ(label_rows(unpaged_report(xref)), (std::vector<std::string>{"MAIN", "B", "A", "ZZ", "ZED", "YEW", "EX"}));
  const std::string first_seen = unpaged_report(xref, ReportOptions{true, false});
  EXPECT_NE(first_seen.find("|   Labels in the order they first appear in the file:  "), std::string::npos);
  EXPECT_EQ(label_rows(first_seen), (std::vector<std::string>{"MAIN", "ZED", "B", "YEW", "EX", "A", "ZZ"}));
}

TEST(LabelOrderTest, RegistersAndFlagsAreSortedByName) {
  CrossReference xref = collect({"LMAIN", "TSTO 10", "TRCL STK X", "TSTO 02", "TSF 12", "TCF 03", "TFS? 00"});
  sort_tables(xref, true);
  std::vector<std::string> registers, flags;
  for (const Entry& entry : xref.registers.entries()) registers.push_back(entry.name);
  for (const Entry& entry : xref.flags.entries()) flags.push_back(entry.name);
  EXPECT_EQ(registers, (std::vector<std::string>{"02", "10", "STK X"}));
  EXPECT_EQ(flags, (std::vector<std::string>{"00", "03", "12"}));
}

TEST(PagingTest, StandardOutputReportIsPaged) {
  std::vector<std::string> program = {"LMAIN"};
  for (int line = 2; line <= 100; ++line) program.push_back("SSIN");
  Collector collector;
  for (const std::string& line : program) collector.add_line(line);
  const PageSetup paged{true, "P.PGM", "3-7-24,  9:05:03"};
  std::string out;
  write_report(collector.result(), ReportOptions{}, paged, out);

  // A form feed opens the header of each page, the first included, so counting '\f' counts pages.
  const std::string header = "\fFILE: P.PGM    3-7-24,  9:05:03,   PAGE: ";
  EXPECT_TRUE(out.starts_with(header + "1\n\nLine  Type"));
  // Page 1 holds the heading, a blank line and 54 rows.
  EXPECT_NE(out.find(pad40("  54  Func   SIN") + "\n" + header + "2\n\n  55  Func   SIN"), std::string::npos);
  // The summary box closes the listing's last page; the tables start the next.
  EXPECT_NE(out.find(pad40(" 100  Func   SIN") + "\n+---------"), std::string::npos);
  EXPECT_NE(out.find("|  Angular mode:  NO                    |\n" + header + "3\n\n+-----"), std::string::npos);
  // 54 rows on page 1 leave 46 for page 2, where the six lines of the box bring it to 52; the
  // tables take page 3.
  EXPECT_EQ(std::count(out.begin(), out.end(), '\f'), 3);

  // Without the listing the box comes first, and page 1 starts with the tables.
  std::string summary_only;
  write_report(collector.result(), ReportOptions{false, true}, paged, summary_only);
  EXPECT_TRUE(summary_only.starts_with("+---------"));
  EXPECT_NE(summary_only.find("|  Angular mode:  NO                    |\n" + header + "1\n\n+-----"),
            std::string::npos);
  EXPECT_EQ(std::count(summary_only.begin(), summary_only.end(), '\f'), 1);

  std::string unpaged;
  write_report(collector.result(), ReportOptions{}, PageSetup{}, unpaged);
  EXPECT_EQ(unpaged.find('\f'), std::string::npos);
  EXPECT_TRUE(unpaged.starts_with("Line  Type"));
}

TEST(PagingTest, DateTextHasTheYearsLastTwoDigitsAndTwoDigitSeconds) {
  // std::tm counts years from 1900 and months from 0, so the first stamp is in March 2024.
  std::tm stamp{};
  stamp.tm_year = 124;
  stamp.tm_mon = 2;
  stamp.tm_mday = 7;
  stamp.tm_hour = 9;
  stamp.tm_min = 5;
  stamp.tm_sec = 3;
  EXPECT_EQ(date_text(stamp), "3-7-24,  9:05:03");
  stamp.tm_year = 99;
  stamp.tm_mon = 11;
  stamp.tm_mday = 31;
  stamp.tm_hour = 23;
  stamp.tm_min = 59;
  stamp.tm_sec = 58;
  // Month, day and hour are not padded: the two blanks before the hour are there for 9 and for 23
  // alike.
  EXPECT_EQ(date_text(stamp), "12-31-99,  23:59:58");
  stamp.tm_year = 100;  // 2000
  stamp.tm_sec = 0;
  EXPECT_EQ(date_text(stamp), "12-31-00,  23:59:00");
  stamp.tm_year = 126;
  stamp.tm_hour = 21;
  stamp.tm_min = 50;
  stamp.tm_sec = 2;
  EXPECT_EQ(date_text(stamp), "12-31-26,  21:50:02");
}

TEST(WholeReportTest, FixtureGivesItsReport) {
  const std::string program = testing::read_file(testing::data_path("DEMO.PGM"));
  PieceReader reader = PieceReader::over_text(program);
  Collector collector;
  ASSERT_EQ(read_program(reader, collector), ReadStatus::COMPLETE);
  std::string out;
  write_report(collector.result(), ReportOptions{}, PageSetup{}, out);
  // The runs that write this program's report to a named file compare with the same DEMO.RPT, so a
  // change of layout shows in both places.
  EXPECT_EQ(out, testing::read_file(testing::data_path("DEMO.RPT")));
}

}  // namespace
}  // namespace tallygrid
