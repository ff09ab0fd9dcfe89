// The paper: printed bytes as print-out lines, the port that is only paper,
// the print-out beside the face on a wide display, the Alt+P view and the
// paper of the state dump against the file printed at the same time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/state_dump.h"
#include "machine/paper.h"
#include "screen/paper_view.h"
#include "support/headless.h"

namespace korvane::testing {
namespace {

namespace fs = std::filesystem;
using HeadlessRun = Run;  // a fixture's Run would be gtest's

std::string xeq(std::string_view name) { return "k{F9}" + std::string(name) + "{Enter}"; }

std::vector<std::string> lines_of(const Paper& paper) {
  std::vector<std::string> lines;
  for (size_t i = 0; i < paper.line_count(); ++i) lines.push_back(paper.line(i));
  return lines;
}

Paper paper_of(std::string_view bytes) {
  Paper paper;
  for (char ch : bytes) paper.put(static_cast<uint8_t>(ch));
  return paper;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A print file as the lines a printer puts on paper: CR LF ends a line, a
// form feed is a line of its own (the file holds no lone CR).
std::vector<std::string> file_lines(const std::string& file) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < file.size()) {
    size_t end = file.find("\r\n", start);
    std::string line = file.substr(start, end == std::string::npos ? std::string::npos : end - start);
    start = end == std::string::npos ? file.size() : end + 2;
    while (!line.empty() && line[0] == '\f') {
      lines.push_back(Paper::PAGE_BREAK);
      line.erase(0, 1);
      if (line.empty() && end == std::string::npos) break;
    }
    if (!line.empty() || end != std::string::npos) lines.push_back(line);
  }
  return lines;
}

TEST(PaperLines, BytesBecomeLinesAsOnAPrinter) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"AB\r\nCD\r\n", {"AB", "CD"}},
      {"AB\r\nCD", {"AB", "CD"}},      // the line being printed is on the paper too
      {"HELLO\rJ\r\n", {"JELLO"}},     // a lone CR: the next bytes overwrite
      {"AB\rABC\r\n", {"ABC"}},        // and may go on past the old end
      {"A\fB\r\n", {"A", "\f", "B"}},  // a form feed ends the line and the page
      {"\f\f", {"\f", "\f"}},
      {"A\nB\n", {"A", "B"}},  // a line feed alone ends the line too
      {"\r\n\r\n", {"", ""}},
      {"\x01\x1b[2J\x7f\xff\r\n", {"\x01\x1b[2J\x7f\xff"}},  // control bytes are kept as glyphs
  };
  for (const Case& k : cases) EXPECT_EQ(lines_of(paper_of(k.bytes)), k.lines) << k.bytes;
}

TEST(PaperLines, KeepsTheLastTenThousandLinesWithinTheByteBudget) {
  Paper paper;
  for (int i = 0; i < 10005; ++i) {
    for (char ch : "L" + std::to_string(i) + "\r\n") paper.put(static_cast<uint8_t>(ch));
  }
  ASSERT_EQ(paper.line_count(), Paper::MAX_LINES);
  EXPECT_EQ(paper.line(0), "L5");
  EXPECT_EQ(paper.line(Paper::MAX_LINES - 1), "L10004");

  // Lines of a mebibyte each (ACA in a loop without ADV): kept whole until
  // the budget pushes the oldest out.
  const std::string long_line(1024 * 1024, 'x');
  Paper big;
  for (int i = 0; i < 6; ++i) {
    for (char ch : long_line) big.put(static_cast<uint8_t>(ch));
    big.put('\r'), big.put('\n');
  }
  EXPECT_EQ(big.line_count(), Paper::MAX_BYTES / long_line.size());
  EXPECT_EQ(big.line(0), long_line);
  // One line longer than the whole budget keeps the budget's bytes.
  Paper endless;
  for (size_t i = 0; i < Paper::MAX_BYTES + 10; ++i) endless.put('y');
  EXPECT_EQ(endless.line(0).size(), Paper::MAX_BYTES);
}

class PaperPort : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("KORVANE_LPT1", "paper", 1);
    unsetenv("KORVANE_LPT2");
    unsetenv("KORVANE_LPT3");
    file_ = (fs::current_path() / "paper_port.txt").string();
    fs::remove(file_);
  }
  void TearDown() override { fs::remove(file_); }
  static const Paper& paper(HeadlessRun& run) { return run.calc->printers().paper; }

  std::string file_;
};

const std::string PRINTOUTS =
    "{F10}r21{F9}HI{F9}1{Enter}2{Enter}3{Enter}4" + xeq("PRSTK") + "1.5" + xeq("PRX") + xeq("PRA");

// What the paper port prints is what a file port writes, line for line; the
// file port's paper is the same.
TEST_F(PaperPort, PrintsWhatAFilePortWouldAndIsAlwaysReady) {
  std::ofstream("PGM/TRC.PGM", std::ios::binary) << "LTRC\r\nN1.5\r\nTSTO 03\r\nSEND\r\n";
  for (const std::string& keys : {PRINTOUTS, xeq("TRACE") + xeq("TRC")}) {
    setenv("KORVANE_LPT1", "paper", 1);
    HeadlessRun on_paper = run_keys(keys);
    EXPECT_TRUE(on_paper.calc->flag(flag::PRINTER_PRESENT)) << keys;
    EXPECT_EQ(paper(on_paper).source, "LPT1 paper");
    setenv("KORVANE_LPT1", file_.c_str(), 1);
    HeadlessRun on_file = run_keys(keys);
    std::vector<std::string> printed = file_lines(read_file(file_));
    EXPECT_GT(printed.size(), 5u) << keys;
    EXPECT_EQ(lines_of(paper(on_paper)), printed) << keys;
    EXPECT_EQ(lines_of(paper(on_file)), printed) << keys;
    fs::remove(file_);
  }
  fs::remove("PGM/TRC.PGM");
}

TEST_F(PaperPort, AnUnsetPortIsNoPrinterAndLeavesThePaperBlank) {
  unsetenv("KORVANE_LPT1");
  HeadlessRun run = run_keys(PRINTOUTS);
  EXPECT_FALSE(run.calc->flag(flag::PRINTER_PRESENT));
  EXPECT_EQ(paper(run).line_count(), 0u);
}

// The side area's rows as code page 437 text.
std::string side_row(const HeadlessRun& run, int row) {
  std::string text;
  for (int col = 0; col < run.console->side_cols(); ++col) text += static_cast<char>(run.console->side_at(row, col).ch);
  return text;
}

TEST_F(PaperPort, BesideTheFaceFrom104Columns) {
  HeadlessRun run = run_keys(PRINTOUTS);
  const TextScreen face = run.screen();
  struct Case {
    int cols, rows;
    bool shown;
  } cases[] = {{80, 25, false}, {103, 25, false}, {104, 30, true}, {140, 30, true}, {300, 60, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.cols) + "x" + std::to_string(k.rows));
    run.console->set_size(k.cols, k.rows);
    run.console->paint_side();
    EXPECT_EQ(run.screen().cells(), face.cells());  // the face never moves
    ASSERT_EQ(run.console->side_cols(), k.cols - 80);
    int width = k.cols - 80;
    if (!k.shown) {
      for (int r = 0; r < k.rows; ++r) EXPECT_EQ(side_row(run, r), std::string(static_cast<size_t>(width), ' '));
      continue;
    }
    std::string title = side_row(run, 0);
    EXPECT_EQ(title.substr(0, 19), "\xB3 Paper  LPT1 paper");
    // Newest at the bottom: PRA's HI under PRX's line.
    EXPECT_EQ(side_row(run, k.rows - 1), "\xB3HI" + std::string(static_cast<size_t>(width - 3), ' '));
    EXPECT_EQ(side_row(run, k.rows - 2).substr(0, 15), "\xB3Stack X=1.5   ");
    EXPECT_EQ(side_row(run, k.rows - 4).substr(0, 18),
              "\xB3"
              "Alpha Register=HI");
  }
}

TEST_F(PaperPort, LongLinesAreCutAndBinaryBytesAreGlyphs) {
  HeadlessRun run = run_keys("{F10}r21{F9}ABCDEFGHIJKLMNOPQRSTUVW{F9}" + xeq("ACA") + xeq("ACA") + "1" + xeq("ACCHR") +
                             "27" + xeq("ACCHR") + xeq("ADV"));
  const std::string alpha = run.st().alpha;
  ASSERT_GE(alpha.size(), 20u);
  const std::string line = alpha + alpha + "\x01\x1b";
  EXPECT_EQ(paper(run).line(paper(run).line_count() - 1), line);
  run.console->set_size(104, 25);  // 23 columns of paper
  run.console->paint_side();
  EXPECT_EQ(side_row(run, 24), "\xB3" + line.substr(0, 22) + "\x10");
  run.console->set_size(140, 25);  // wide enough: not cut, the control bytes stay cells
  run.console->paint_side();
  EXPECT_EQ(side_row(run, 24).substr(0, line.size() + 2), "\xB3" + line + " ");
  // The line being printed (ACA without ADV) shows at once, and padding
  // blanks past the edge are no cut.
  run.keys(xeq("ACA"));
  run.console->paint_side();
  EXPECT_EQ(side_row(run, 24).substr(0, alpha.size() + 2), "\xB3" + alpha + " ");
  run.keys(xeq("ADV") + xeq("PRX"));
  run.console->set_size(104, 25);
  run.console->paint_side();
  EXPECT_EQ(side_row(run, 24), "\xB3Stack X=27.0" + std::string(11, ' '));
}

TEST_F(PaperPort, AltPShowsThePrintOutAndEscapePutsEverythingBack) {
  std::string forty;
  for (int i = 1; i <= 40; ++i) forty += "{F9}LINE " + std::to_string(i) + "{F9}" + xeq("PRA");
  HeadlessRun run = run_keys("{F10}r21" + forty);
  const TextScreen before = run.screen();
  const Machine machine = *run.calc;
  size_t tones = run.console->tones().size();
  run.keys("{M-p}{Up}{PgUp}{Home}{End}{Right}{Left}{Escape}");
  EXPECT_EQ(run.screen().cells(), before.cells());
  EXPECT_EQ(run.screen().cursor_visible(), before.cursor_visible());
  EXPECT_TRUE(static_cast<const Machine&>(*run.calc) == machine);
  run.keys("{M-p}{M-p}");  // Alt+P closes it too
  EXPECT_EQ(run.screen().cells(), before.cells());
  EXPECT_EQ(run.console->tones().size(), tones);

  // The view itself, where a script ends inside it.
  struct Case {
    std::string keys, title, first_row, last_row;
  } cases[] = {
      {"{M-p}", "lines 18-40 of 40", "LINE 18", "LINE 40"},
      {"{M-p}{PgUp}", "lines 1-23 of 40", "LINE 1", "LINE 23"},
      {"{M-p}{Home}{Down}{Down}", "lines 3-25 of 40", "LINE 3", "LINE 25"},
      {"{M-p}{Home}{End}{Down}", "lines 18-40 of 40", "LINE 18", "LINE 40"},
      {"{M-p}{Right}", "lines 18-40 of 40", "LINE 18", "LINE 40"},  // no line is longer than 10
  };
  for (const Case& k : cases) {
    HeadlessRun view = run_keys("{F10}r21" + forty + k.keys);
    std::string title = view.text(0);
    EXPECT_NE(title.find(" Paper  LPT1 paper"), std::string::npos) << k.keys << title;
    EXPECT_NE(title.find(k.title), std::string::npos) << k.keys << title;
    EXPECT_EQ(view.text(1).substr(0, k.first_row.size() + 1), k.first_row + " ") << k.keys;
    EXPECT_EQ(view.text(23).substr(0, k.last_row.size() + 1), k.last_row + " ") << k.keys;
  }
}

TEST_F(PaperPort, AltPInAPromptAMenuOrARunningProgramIsTheErrorTone) {
  std::ofstream("PGM/INF.PGM", std::ios::binary) << "LINF\r\nM01\r\nG01\r\nSEND\r\n";
  struct Case {
    std::string with_alt_p, without;
  } cases[] = {
      {"l{M-p}{BSpace}", "l{BSpace}"},
      {"{F5}{M-p}{Escape}", "{F5}{Escape}"},
      {xeq("INF") + "{wait 2}{M-p}{wait 2}\\", xeq("INF") + "{wait 2}{wait 2}\\"},  // the stop has its own tone
  };
  for (const Case& k : cases) {
    HeadlessRun run = run_keys(k.with_alt_p);
    HeadlessRun twin = run_keys(k.without);
    EXPECT_EQ(run.console->tones().size(), twin.console->tones().size() + 1) << k.with_alt_p;
    EXPECT_EQ(run.screen().cells(), twin.screen().cells()) << k.with_alt_p;  // no view came up
  }
  fs::remove("PGM/INF.PGM");
}

// The state dump's paper is the print file's lines, code page 437 as UTF-8.
TEST_F(PaperPort, StateDumpPaperIsThePrintFileLineForLine) {
  setenv("KORVANE_LPT1", file_.c_str(), 1);
  std::ofstream("PGM/LIST.PGM", std::ios::binary) << "LLIST\t;\xB3 lists itself\r\nN1.5\r\nTSTO 03\r\nSEND\r\n";
  HeadlessRun run = run_keys(PRINTOUTS + "1" + xeq("ACCHR") + "179" + xeq("ACCHR") + xeq("ADV") + xeq("PRP") +
                             "{F9}LIST{Enter}" + xeq("TRACE") + xeq("LIST"));
  std::vector<std::string> printed = file_lines(read_file(file_));
  ASSERT_GT(printed.size(), 20u);
  std::string expected = ",\"paper\":[";
  for (size_t i = 0; i < printed.size(); ++i) expected += json_string(printed[i]) + (i + 1 < printed.size() ? "," : "");
  expected += "]}";
  std::string state = state_json(*run.calc, true);
  ASSERT_GE(state.size(), expected.size());
  EXPECT_EQ(state.substr(state.size() - expected.size()), expected);
  EXPECT_NE(expected.find("\xE2\x98\xBA\xE2\x94\x82"), std::string::npos);  // ☺│: the glyphs of 0x01 and 0xB3
  EXPECT_EQ(state_json(*run.calc).find("\"paper\""), std::string::npos);    // without --size: as before
  fs::remove("PGM/LIST.PGM");
}

TEST_F(PaperPort, StateDumpKeepsTheLastThousandLines) {
  HeadlessRun run = run_keys("");
  Paper& paper = run.calc->printers_.paper;
  for (int i = 0; i < 1500; ++i) {
    for (char ch : std::to_string(i) + "\r\n") paper.put(static_cast<uint8_t>(ch));
  }
  std::string state = state_json(*run.calc, true);
  EXPECT_NE(state.find("\"paper\":[\"500\",\"501\","), std::string::npos);
  EXPECT_NE(state.find(",\"1499\"]}"), std::string::npos);
}

}  // namespace
}  // namespace korvane::testing
