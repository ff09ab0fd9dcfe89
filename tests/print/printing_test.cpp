// Printing through KORVANE_LPT1 set to a file: the print functions byte for
// byte, the trace modes, the program listing, the print file and the
// destinations, absent and failing printers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/function_table.h"
#include "app/keyboard.h"
#include "machine/faults.h"
#include "printing/printer.h"
#include "screen/face.h"
#include "support/headless.h"

namespace korvane::testing {
namespace {

namespace fs = std::filesystem;

const std::string HEADER =
    "Num/Alpha Input          Key/Function             Result/Output\r\n"
    "---------------------------------------------------------------\r\n";

std::string xeq(std::string_view name) { return "k{F9}" + std::string(name) + "{Enter}"; }
std::string blanks(size_t n) { return std::string(n, ' '); }
// A text padded with blanks to a width.
std::string pad(std::string text, size_t width) {
  text.resize(std::max(width, text.size()), ' ');
  return text;
}
// A trace line of TRACE and NORM: three columns.
std::string trace(std::string input, std::string function, std::string result) {
  return pad(input, 26) + pad(function, 26) + result + "\r\n";
}
// A result as the display line shows it: 26 characters.
std::string shown(std::string text) { return pad(text, 26); }

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class Printing : public ::testing::Test {
 protected:
  void SetUp() override {
    paper_ = (fs::current_path() / "paper.txt").string();
    fs::remove(paper_);
    use_port(paper_);
    unsetenv("KORVANE_LPT2");
    unsetenv("KORVANE_LPT3");
    unsetenv("KORVANE_PRINT_ENCODING");
  }
  void TearDown() override { unsetenv("KORVANE_PRINT_ENCODING"); }
  void use_port(const std::string& spec) { setenv("KORVANE_LPT1", spec.c_str(), 1); }
  std::string paper() const { return read_file(paper_); }
  // What was printed since the last call (the port stays open, so the file
  // is never removed while a calculator runs).
  std::string printed_since(size_t& mark) const {
    std::string all = paper();
    std::string news = all.substr(std::min(mark, all.size()));
    mark = all.size();
    return news;
  }
  void call(Calculator& c, std::string_view name) { find_function(name)->handler(c, c); }

  std::string paper_;
};

// Each print function with printing enabled (SF 21): the bytes it sends.
TEST_F(Printing, PrintFunctionsSendTheirBytes) {
  struct Case {
    std::string keys, printed;
  } cases[] = {
      {"{F9}AB{F9}" + xeq("PRA"), "AB\r\n"},
      {"{F9}ABC{F9}" + xeq("ACA") + xeq("ADV"), "ABC\r\n"},
      {"24" + xeq("ACCHR"), "^"},  // 0x18, the arrow of ENTER^, prints as ^
      {"65" + xeq("ACCHR") + "0" + xeq("ACCHR"), "A"},
      {"1.5" + xeq("ACX"), "1.500000000"},
      {"1.5" + xeq("PRX"), pad("Stack X=1.5", 35) + "\r\n"},
      {"1" + xeq("CHS") + "{Enter}3/" + xeq("PRX"), pad("Stack X=-0.333333333333333", 35) + "\r\n"},
      {"100" + xeq("SKPCHR") + ".5" + xeq("SKPCHR"), blanks(83)},
      {"7" + xeq("SKPCHR"), blanks(7)},
      {xeq("PRBUF"), "\r"},
  };
  for (const Case& k : cases) {
    fs::remove(paper_);
    run_keys("{F10}r21" + k.keys);
    EXPECT_EQ(paper(), k.printed) << k.keys;
  }
}

TEST_F(Printing, StackInBothOrders) {
  std::string keys = "{F10}r21{F9}HI{F9}1{Enter}2{Enter}3{Enter}4" + xeq("PRSTK");
  std::string tail = pad(" Last X=0.0", 35) + "\r\nAlpha Register=HI\r\n\r\n";
  run_keys(keys);
  EXPECT_EQ(paper(), pad("Stack T=1.0", 35) + "\r\n" + pad("Stack Z=2.0", 35) + "\r\n" + pad("Stack Y=3.0", 35) +
                         "\r\n" + pad("Stack X=4.0", 35) + "\r\n" + tail);
  fs::remove(paper_);
  run_keys(keys, {"/X", "/R"});  // T at the top of the stack window: X first
  EXPECT_EQ(paper(), pad("Stack X=4.0", 35) + "\r\n" + pad("Stack Y=3.0", 35) + "\r\n" + pad("Stack Z=2.0", 35) +
                         "\r\n" + pad("Stack T=1.0", 35) + "\r\n" + tail);
}

TEST_F(Printing, RegistersSkipZerosAndEmptyAlpha) {
  const std::string heading = "Registers\r\nNumber  Value\r\n";
  std::string store = "{F10}r212.5l0512l12{F9}AB{F10}l10{F9}7l13";
  struct Case {
    std::string keys, printed;
  } cases[] = {
      {store + xeq("PRREG"), heading + "  5     " + pad("2.5", 26) + "\r\n 10     AB\r\n 12     " + pad("12.0", 26) +
                                 "\r\n 13     " + pad("7.0", 26) + "\r\n\r\n"},
      {store + "5.012" + xeq("PRREGX"),
       heading + "  5     " + pad("2.5", 26) + "\r\n 10     AB\r\n 12     " + pad("12.0", 26) + "\r\n\r\n"},
      {store + "3" + xeq("PRREGX"), heading + "\r\n"},  // the last number is 0
      {xeq("PRREG"), ""},                               // printing not enabled
  };
  for (const Case& k : cases) {
    fs::remove(paper_);
    run_keys(k.keys);
    EXPECT_EQ(paper(), k.printed) << k.keys;
  }
}

TEST_F(Printing, FlagsOnListsTheSetFlagsBelowSixty) {
  // 21 printing, 55 the printer, 56 Num Lock, 59 the XEQ by name running PRFLAG.
  run_keys("{F10}r21{F10}r05" + xeq("PRFLAG"));
  EXPECT_EQ(paper(), "Flags On\r\n5\r\n21\r\n26\r\n28\r\n29\r\n34\r\n36\r\n39\r\n40\r\n55\r\n56\r\n59\r\n\r\n");
}

TEST_F(Printing, TraceModes) {
  struct Case {
    std::string keys, printed;
  } cases[] = {
      {xeq("NORM") + "2{Enter}3+",
       HEADER + trace("", "NORM", shown("0.0")) + trace("2", "ENTER^", shown("2.0")) + trace("3", "+", shown("5.0"))},
      // MAN prints only messages, from column 52.
      {xeq("MAN") + "2{Enter}3+1{Enter}0/{BSpace}", HEADER + blanks(52) + "DATA ERROR! \r\n"},
      // A message in NORM ends its operation's line; X is shown again after it.
      {xeq("NORM") + "1{Enter}0/{BSpace}", HEADER + trace("", "NORM", shown("0.0")) +
                                               trace("1", "ENTER^", shown("1.0")) + trace("0", "/", "DATA ERROR! ") +
                                               trace("", "", shown("0.0"))},
      // VIEW with printing enabled prints the view: in MAN from column 52.
      {"2.5l05" + xeq("MAN") + "{F10}\\05", HEADER + blanks(52) + "2.500000000\r\n"},
      {"{F9}HI{F9}" + xeq("NORM") + xeq("AVIEW"), HEADER + trace("", "NORM", shown("0.0")) + trace("", "AVIEW", "HI")},
      // Every operation has its line (the shift key too); with flag 21 clear nothing is printed.
      {xeq("NORM") + "{F10}s212{Enter}", HEADER + trace("", "NORM", shown("0.0")) + trace("", "", shown("0.0"))},
  };
  for (const Case& k : cases) {
    fs::remove(paper_);
    run_keys(k.keys);
    EXPECT_EQ(paper(), k.printed) << k.keys;
  }
}

// TRACE with NORM also set prints the stack after each operation that
// changed X, once per change.
TEST_F(Printing, TraceWithNormPrintsTheStackAfterAChange) {
  auto run = run_keys(xeq("TRACE") + "{F10}r16");
  size_t mark = 0;
  printed_since(mark);
  run.keys("5{Enter}");
  std::string stack = pad("Stack T=0.0", 35) + "\r\n" + pad("Stack Z=0.0", 35) + "\r\n" + pad("Stack Y=5.0", 35) +
                      "\r\n" + pad("Stack X=5.0", 35) + "\r\n" + pad(" Last X=0.0", 35) + "\r\nAlpha Register=\r\n\r\n";
  EXPECT_EQ(printed_since(mark), trace("5", "ENTER^", shown("5.0")) + stack);
  run.keys(xeq("CLD"));  // X unchanged: no stack
  EXPECT_EQ(printed_since(mark), trace("", "CLD", shown("5.0")));
}

TEST_F(Printing, TraceOfARunningProgram) {
  std::ofstream("PGM/TRC.PGM", std::ios::binary) << "LTRC\r\nN1.5\r\nTSTO 03\r\nSEND\r\n";
  run_keys(xeq("TRACE") + xeq("TRC"));
  EXPECT_EQ(paper(), HEADER + trace("", "TRACE", shown("0.0")) + trace("", "XEQ TRC", "") +
                         trace("", "1 #LBL^ TRC", "") + trace("", "2 1.5", shown("1.5")) +
                         trace("", "3 STO 03", shown("1.5")) + trace("", "4 END", shown("1.5")) +
                         trace("", "", shown("1.5")));
  fs::remove("PGM/TRC.PGM");
}

// A program that turns TRACE on and off again: each mode prints its
// heading, and only the lines between TRACE and MAN are traced.
TEST_F(Printing, TraceTurnedOnAndOffByTheProgram) {
  std::ofstream("PGM/TOG.PGM", std::ios::binary) << "LTOG\r\nN1\r\nSTRACE\r\nN2\r\nS+\r\nSMAN\r\nN4\r\nS+\r\nSEND\r\n";
  run_keys(xeq("MAN") + xeq("TOG"));
  EXPECT_EQ(paper(), HEADER + HEADER + trace("", "4 2", shown("2.0")) + trace("", "5 +", shown("3.0")) + HEADER);
  fs::remove("PGM/TOG.PGM");
}

// A program's VIEWs are printed as they come; PROMPT prints ALPHA once.
TEST_F(Printing, ViewsAndPromptOfARunningProgram) {
  std::ofstream("PGM/VW.PGM", std::ios::binary)
      << "LVW\r\nN1\r\nTVIEW STK X\r\nN2\r\nTVIEW STK X\r\nAHI\r\nSPROMPT\r\nSEND\r\n";
  auto man = run_keys(xeq("MAN") + xeq("VW"));
  EXPECT_EQ(paper(), HEADER + blanks(52) + "1.000000000\r\n" + blanks(52) + "2.000000000\r\n");
  fs::remove(paper_);
  auto norm = run_keys(xeq("NORM") + xeq("VW"));
  EXPECT_EQ(paper(), HEADER + trace("", "NORM", shown("0.0")) + trace("", "XEQ VW", "1.000000000") +
                         trace("", "", "2.000000000") + trace("", "", "HI"));
  fs::remove("PGM/VW.PGM");
}

TEST_F(Printing, ProgramListingWithDateLineAndFormFeed) {
  std::ofstream("PGM/LIST.PGM", std::ios::binary) << "LLIST\t;lists itself\r\nN1.5\r\nTSTO 03\r\nS+\r\nSEND\r\n";
  const std::string heading = "KORVANE PROGRAM LISTING\r\nDate: 12/22/26 , Time: 12:00:00\r\n\r\n";
  auto run = run_keys("{F10}r21" + xeq("PRP") + "{F9}LIST{Enter}");
  size_t mark = 0;
  EXPECT_EQ(printed_since(mark), heading + "#LBL^ LIST       ; lists itself\r\n1.5\r\nSTO 03\r\n+\r\nEND\r\n\f");
  EXPECT_EQ(run.calc->program.name, "LIST");
  EXPECT_EQ(run.st().current_line, 1);

  // The stop key ends the listing after the line it came during; the
  // pointer returns to where it was.
  run.keys(xeq("PRP") + "{F9}LIST{Enter}{wait 1}\\");
  EXPECT_EQ(printed_since(mark), heading + "#LBL^ LIST       ; lists itself\r\n1.5\r\n\f");
  EXPECT_EQ(run.st().current_line, 1);

  // A name that no program holds lists nothing; its message is printed (MAN).
  run.keys(xeq("PRP") + "{F9}NONE{Enter}{BSpace}");
  EXPECT_EQ(printed_since(mark), blanks(52) + "NONEXISTENT! \r\n");
  EXPECT_EQ(run.st().message_text, "NONEXISTENT! ");
  fs::remove("PGM/LIST.PGM");
}

// A comment line prints its display text with the blank it holds, then the
// tab's blanks and its comment, or that text alone.
TEST_F(Printing, ProgramListingKeepsTheBlankOfCommentLines) {
  std::ofstream("PGM/CMT.PGM", std::ios::binary) << "LCMT\r\n;note\r\n;\r\nSEND\r\n";
  auto run = run_keys("{F10}r21" + xeq("PRP") + "{F9}CMT{Enter}");
  std::string listing = paper();
  EXPECT_NE(listing.find("\r\n#LBL^ CMT\r\nCOMMENT LINE " + blanks(7) + "; note\r\nCOMMENT LINE \r\nEND\r\n\f"),
            std::string::npos)
      << listing;
  fs::remove("PGM/CMT.PGM");
}

// An empty name at "PRP __" opens the program catalog; the chosen label's
// program is listed.
TEST_F(Printing, EmptyProgramNameChoosesFromTheCatalog) {
  std::ofstream("PGM/AAA.PGM", std::ios::binary) << "LAAA\r\nN7\r\nSEND\r\n";
  auto run = run_keys("{F10}r21" + xeq("PRP") + "{F9}{F9}{Enter}");
  EXPECT_EQ(run.calc->program.name, "AAA");
  std::string listing = paper();
  EXPECT_NE(listing.find("\r\n\r\n#LBL^ AAA\r\n7\r\nEND\r\n\f"), std::string::npos) << listing;
  fs::remove("PGM/AAA.PGM");
}

TEST_F(Printing, TextsMapThreeBytesAndExpandTabs) {
  auto run = run_keys("{F10}r21");
  Calculator& c = *run.calc;
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_TRUE(print_text(c, c, "AB\tC"));
  EXPECT_TRUE(print_text(c, c, "\t; x"));
  EXPECT_TRUE(print_text(c, c, all));
  EXPECT_TRUE(print_blanks(c, c, -3));
  run.calc.reset();  // the port is closed with the calculator
  std::string expected = "AB     C       ; x";
  for (int b = 0; b < 256; ++b) {
    if (b == '\t') expected += blanks(6);  // the tab counts as column 9: blanks up to column 16
    else if (b == 0x18) expected += '^';
    else if (b == 0xC3) expected += '@';
    else if (b == 0x7F) expected += '<';
    else expected += static_cast<char>(b);
  }
  EXPECT_EQ(paper(), expected);
}

// A printer that takes no more bytes is waited for until Ctrl+C.
TEST_F(Printing, CtrlCEndsTheWaitForABusyPrinter) {
  use_port("|sleep 3");
  auto run = run_keys("{F10}r21");
  run.console->add_keys(parse_key_script("{C-c}").items);
  EXPECT_THROW(print_blanks(*run.calc, *run.calc, 1 << 22), Interrupted);
  EXPECT_EQ(run.calc->printers().printer.status(), printer_status::BUSY);
  EXPECT_TRUE(run.calc->flag(flag::PRINTER_PRESENT));
}

// A headless run's time limit ends the wait too (without it the printer
// here fails only when its command ends, three seconds on).
TEST_F(Printing, TheTimeLimitOfAHeadlessRunEndsTheWaitForABusyPrinter) {
  use_port("|sleep 3");
  auto run = run_keys("{F10}r21");
  run.console->set_deadline(std::chrono::steady_clock::now() + std::chrono::milliseconds(200));
  EXPECT_THROW(print_blanks(*run.calc, *run.calc, 1 << 22), ScriptTimedOut);
}

TEST_F(Printing, FlagFiftyFiveFollowsThePort) {
  unsetenv("KORVANE_LPT1");
  auto absent = run_keys("{F10}r21{F9}AB{F9}" + xeq("PRA"));
  EXPECT_FALSE(absent.calc->flag(flag::PRINTER_PRESENT));
  EXPECT_FALSE(fs::exists(paper_));

  use_port(paper_);
  auto present = run_keys("");
  EXPECT_TRUE(present.calc->flag(flag::PRINTER_PRESENT));
  // LPT2 has no printer: selecting it clears flag 55 and the indicator shows nothing.
  present.keys("{F10}r21");
  EXPECT_EQ(present.text(23, 59, 4), "LPT1");
  present.calc->st.argument = 1;
  call(*present.calc, "LPT#");
  EXPECT_EQ(present.calc->print_state.device_name, "LPT2");
  EXPECT_FALSE(present.calc->flag(flag::PRINTER_PRESENT));
  // Out of range: "OUT OF RANGE! " and port 0.
  present.console->add_keys(parse_key_script("{BSpace}").items);
  present.calc->st.argument = 7;
  call(*present.calc, "LPT#");
  EXPECT_EQ(present.st().message_text, "OUT OF RANGE! ");
  EXPECT_EQ(present.calc->print_state.port, 0);
  EXPECT_TRUE(present.calc->flag(flag::PRINTER_PRESENT));
}

TEST_F(Printing, CommandPortGetsOneJobAndAnEarlyExitIsAnAbsentPrinter) {
  std::string tape = (fs::current_path() / "tape.txt").string();
  fs::remove(tape);
  use_port("|cat >> '" + tape + "'");
  {
    auto run = run_keys("{F10}r21{F9}ONE{F9}" + xeq("PRA") + "{F9}TWO{F9}" + xeq("PRA"));
    EXPECT_TRUE(run.calc->flag(flag::PRINTER_PRESENT));
  }  // the command is closed and waited for with the calculator
  EXPECT_EQ(read_file(tape), "ONE\r\nTWO\r\n");

  use_port("|exit 3");
  auto run = run_keys("{F10}r21{F9}AB{F9}" + xeq("PRA"));  // the first byte starts the command
  usleep(200 * 1000);                                      // the command has gone
  run.keys("1" + xeq("PRREG") + xeq("PRSTK"));
  EXPECT_FALSE(run.calc->flag(flag::PRINTER_PRESENT));
  EXPECT_EQ(run.calc->printers().printer.state(), PrinterPort::State::Failed);
  EXPECT_EQ(run.text(PROMPT_ROW, DISPLAY_COL, 23), "Printer failed (exit 3)");
}

// A command port prints in jobs: nothing runs before the first byte, a form
// feed or printing switched off ends the job, and a job never begins with
// a form feed (printing switched on sends one before its banner).
TEST_F(Printing, CommandPortPrintsAJobAtEachFormFeedAndAtPrintingOff) {
  std::string tape = (fs::current_path() / "calc_jobs.txt").string(),
              starts = (fs::current_path() / "calc_job_starts.txt").string();
  fs::remove(tape);
  fs::remove(starts);
  use_port("|echo job >> '" + starts + "'; cat >> '" + tape + "'");
  auto run = run_keys("");
  Calculator& c = *run.calc;
  EXPECT_TRUE(c.flag(flag::PRINTER_PRESENT));
  EXPECT_FALSE(fs::exists(starts));
  print_on_off(c, c);  // on
  run.keys("{F9}AB{F9}" + xeq("PRA"));
  print_char(c, c, FORM_FEED);
  EXPECT_EQ(read_file(tape), "Quellmark Calc Co.\r\nAB\r\n\f");  // printed before the next key
  run.keys("{F9}CD{F9}" + xeq("PRA"));
  print_on_off(c, c);  // off
  EXPECT_EQ(read_file(tape), "Quellmark Calc Co.\r\nAB\r\n\fCD\r\n");
  EXPECT_EQ(read_file(starts), "job\njob\n");
  fs::remove(tape);
  fs::remove(starts);
}

// A command that fails says so on the prompt line once, and flag 55 clears.
TEST_F(Printing, FailingCommandIsShownOnThePromptLineAndClearsFlagFiftyFive) {
  use_port("|cat > /dev/null; exit 4");
  auto run = run_keys("{F10}r21{F9}AB{F9}" + xeq("PRA"));
  EXPECT_TRUE(run.calc->flag(flag::PRINTER_PRESENT));
  print_char(*run.calc, *run.calc, FORM_FEED);
  EXPECT_EQ(run.text(PROMPT_ROW, DISPLAY_COL, 28), pad("Printer failed (exit 4)", 28));
  EXPECT_FALSE(run.calc->flag(flag::PRINTER_PRESENT));
  run.keys("{BSpace}" + xeq("PRA"));
  EXPECT_EQ(run.text(PROMPT_ROW, DISPLAY_COL, 28), blanks(28));
  EXPECT_FALSE(run.calc->flag(flag::PRINTER_PRESENT));

  // Printing switched off on the Print menu ends the job: said once the
  // menu has given the face back (leaving the menu selects the port anew).
  use_port("|cat > /dev/null; exit 5");
  auto menu = run_keys("{F10}r21{F9}AB{F9}" + xeq("PRA") + "{F5}po{Escape}");
  EXPECT_FALSE(menu.calc->menu_active);
  EXPECT_EQ(menu.text(PROMPT_ROW, DISPLAY_COL, 23), "Printer failed (exit 5)");
}

// Watches what the terminal would have shown while the printer is waited for,
// and presses Ctrl+C once the prompt line says the printer is busy.
class WatchingConsole : public HeadlessConsole {
 public:
  using HeadlessConsole::HeadlessConsole;
  void present() override { shown = screen().text(PROMPT_ROW, DISPLAY_COL, 26); }
  std::optional<InputEvent> poll_event() override {
    if (shown == "Printer busy, Ctrl+C stops") return InputEvent{InputEvent::Kind::Interrupt};
    return HeadlessConsole::poll_event();
  }
  std::string shown;
};

TEST_F(Printing, APrinterThatTakesNothingIsSaidToBeBusyAfterASecond) {
  use_port("|sleep 30");
  WatchingConsole console(ScriptItems{});
  Calculator c(console, parse_switches({"/X"}));
  try {
    start_calculator(c);
  } catch (const ScriptFinished&) {
  }
  c.st.flags[flag::PRINT_ENABLE] = 1;
  std::string before = console.screen().text(PROMPT_ROW, DISPLAY_COL, 28);
  auto started = std::chrono::steady_clock::now();
  EXPECT_THROW(print_blanks(c, c, 1 << 22), Interrupted);
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
  EXPECT_EQ(console.shown, "Printer busy, Ctrl+C stops");
  EXPECT_EQ(console.screen().text(PROMPT_ROW, DISPLAY_COL, 28), before);  // given back
}

// KORVANE_PRINT_ENCODING=utf-8: the ports get each character as the glyph
// the screen shows, the controls of a page as they are; the print file
// stays code page 437.
TEST_F(Printing, PortsTakeUtf8WhenAskedAndThePrintFileStaysCodePage437) {
  const std::string bytes = "\x1A\xE4\x41\t\r\n\f\x7F\x01\xDB";  // \x41 is A
  setenv("KORVANE_PRINT_ENCODING", "utf-8", 1);
  auto run = run_keys("{F10}r21");
  Calculator& c = *run.calc;
  for (char b : bytes) EXPECT_TRUE(print_char(c, c, static_cast<uint8_t>(b)));
  std::string file = c.dirs->print + "KORVANE.PRT";
  print_to_file_toggle(c, c);
  for (char b : bytes) EXPECT_TRUE(print_char(c, c, static_cast<uint8_t>(b)));
  close_printer(c, c);
  EXPECT_EQ(paper(), "\u2192\u03A3A\t\r\n\f\u2302\u263A\u2588");
  EXPECT_EQ(read_file(file), bytes);
  fs::remove(file);
}

TEST_F(Printing, PrintFileAndPrintOnOff) {
  auto run = run_keys("");
  Calculator& c = *run.calc;
  unsetenv("KORVANE_LPT1");
  select_printer(c, c);  // no printer at all: the print file works without one
  std::string file = c.dirs->print + "KORVANE.PRT";
  std::ofstream(file) << "old";
  print_to_file_toggle(c, c);
  EXPECT_TRUE(c.flag(flag::PRINT_TO_FILE) && c.flag(flag::PRINTER_PRESENT) && c.flag(flag::PRINT_ENABLE));
  run.keys("{F9}AB{F9}" + xeq("PRA") + xeq("PRBUF") + "{F10}s21" + xeq("PRA"));  // to the file even with flag 21 clear
  EXPECT_FALSE(c.flag(flag::PRINT_ENABLE));
  c.st.flags[flag::PRINT_ENABLE] = 1;
  print_on_off(c, c);  // off: the file is closed
  EXPECT_FALSE(c.flag(flag::PRINT_TO_FILE) || c.flag(flag::PRINT_ENABLE));
  EXPECT_EQ(read_file(file), "AB\r\nAB\r\n");

  use_port(paper_);
  select_printer(c, c);
  print_on_off(c, c);  // on: a form feed and the banner line
  EXPECT_TRUE(c.flag(flag::PRINT_ENABLE));
  EXPECT_EQ(paper(), "\fQuellmark Calc Co.\r\n");

  // ZENTO closes the file around its run; what was printed stays.
  print_to_file_toggle(c, c);
  run.keys("{F9}CD{F9}" + xeq("PRA"));
  suspend_print_file(c, c);
  resume_print_file(c, c);
  run.keys(xeq("PRA"));
  close_print_file(c, c);
  EXPECT_FALSE(c.flag(flag::PRINT_TO_FILE));
  EXPECT_EQ(read_file(file), "CD\r\nCD\r\n");

  // A print directory that does not exist: both boxes, printing to a file stays off.
  c.dirs.edit().print = c.dirs->print + "missing/";
  run.console->add_keys(parse_key_script("{BSpace}{BSpace}").items);
  print_to_file_toggle(c, c);
  EXPECT_FALSE(c.flag(flag::PRINT_TO_FILE));
  EXPECT_EQ(c.st.message_text, "DISK ERROR! ");
  fs::remove(file);
}

}  // namespace
}  // namespace korvane::testing
