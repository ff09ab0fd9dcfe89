// One-liners (korvane -e, -f) through the real command line: answers checked
// against values computed elsewhere, the errors and their exit statuses, and
// the splitting and translation of the text.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numbers>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/command_line.h"
#include "app/one_liner_text.h"
#include "support/run_app.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

using Result = testing::AppRun;

// The test's start directory with the demo's FACT, PRIMES and LENGTH table,
// and a program whose line 3 divides by zero.
void put_start_files() {
  const fs::path demo = fs::path(KORVANE_TEST_DATA) / ".." / ".." / "share" / "demo";
  for (const char* file : {"PGM/FACT.PGM", "PGM/PRIMES.PGM", "CNV/LENGTH.CNV"}) {
    fs::copy_file(demo / file, file, fs::copy_options::overwrite_existing);
  }
  std::ofstream("PGM/DIVZERO.PGM", std::ios::binary) << "LDIVZ\r\nN0\r\nS/\r\nSEND\r\n";
}

// One run of the command line in the test's start directory.
Result korvane(std::vector<std::string> args) {
  static const bool put = (put_start_files(), true);
  (void)put;
  fs::path here = fs::current_path();
  args.insert(args.begin(), {"--dir", here.string()});
  Result r = testing::run_app_with(args);
  fs::current_path(here);
  return r;
}

// Each expected answer was computed outside korvane: the numbers with
// Python 3 (math, fractions, datetime), the display forms from the numbers.
TEST(OneLiner, AnswersComputedElsewhere) {
  struct Case {
    std::vector<std::string> args;
    const char* answer;
  } cases[] = {
      // Arithmetic: 2 + 3; sqrt(2 * 3) = 2.449489742783178; sqrt(2) in full.
      {{"-e", "2; 3; +"}, "5.0"},
      {{"-e", "2;3;*;SQRT"}, "2.449489743"},
      {{"--raw", "-e", "2; SQRT"}, "1.4142135623730951"},
      // FIX and SCI: pi to 2 places; 12345 as 1.235 x 10^4.
      {{"-e", "FIX 2; PI"}, "3.14"},
      {{"-e", "SCI 3; 12345"}, "1.235E+04"},
      // ALPHA, shown by AVIEW; the append mark typed as UTF-8.
      {{"-e", "\"HELLO\"; AVIEW"}, "HELLO"},
      {{"-e", "\"AB\"; \"├CD\"; AVIEW"}, "ABCD"},
      // A loop with LBL, GTO and a test: 1 + 2 + ... + 10 = 55.
      {{"--raw", "-e", "0; STO 01; 10; STO 00; LBL 01; RCL 00; ST+ 01; DSE 00; GTO 01; RCL 01"}, "55"},
      {{"--raw", "-e", "1; LBL 02; 2; *; 1000; X<>Y; X<Y?; GTO 02"}, "1024"},  // 2**10
      // Programs of the start directory: 5! = 120; 168 primes up to 1000;
      // the run goes on after the call: 25 primes up to 100, doubled.
      {{"--raw", "-e", "5; XEQ \"FACT\""}, "120"},
      {{"--raw", "-e", "1000; XEQ \"PRIMES\""}, "168"},
      {{"--raw", "-e", "100; XEQ \"PRIMES\"; 2; *"}, "50"},
      // Dates (M.DDYYYY): 2000 has 366 days; the day after 31 Dec 2026;
      // 1 Jan 2027 is a Friday (5, Sunday being 0).
      {{"--raw", "-e", "1.012000; 1.012001; DDAYS"}, "366"},
      {{"--raw", "-e", "12.312026; 1; DATE+"}, "1.012027"},
      {{"--raw", "-e", "1.012027; DOW"}, "5"},
      // The clock of --clock: 22 Dec 2026, and 10 days on a Friday again.
      {{"--clock", "2026-12-22T10:00:00", "--raw", "-e", "DATE"}, "12.222026"},
      {{"--clock", "2026-12-22T10:00:00", "--raw", "-e", "DATE; 10; DATE+; DOW"}, "5"},
      // A conversion as the listing shows it: 10 ft = 3.048 m.
      {{"--raw", "-e", "CONVERSION: LENGTH; 10; CONVERT FROM: 6; CONVERT TO: 1"}, "3.048"},
      // Leading line numbers, several -e texts, lines and ';' mixed.
      {{"-e", "01 4\n02 SQRT"}, "2.0"},
      {{"--raw", "-e", "7", "-e", "6; *"}, "42"},
      // ALPHA data in X as its text; ';' inside quotes is text.
      {{"--raw", "-e", "\"A;B\"; ASTO X"}, "A;B"},
      // VIEW shows a register until the run changes the display.
      {{"-e", "5; STO 01; 7; VIEW 01"}, "5.000000000"},
      // PROMPT and STOP end the run with what they show.
      {{"-e", "\"READY?\"; PROMPT; 7"}, "READY?"},
      {{"-e", "3; STOP; 4"}, "3.0"},
      // GETKEY times out at once, leaving 0.
      {{"--raw", "-e", "9; GETKEY"}, "0"},
      // An empty text shows X of a fresh calculator.
      {{"-e", ""}, "0.0"},
  };
  for (const auto& c : cases) {
    Result r = korvane(c.args);
    std::string shown = c.args.back();
    EXPECT_EQ(r.status, 0) << shown << "\n" << r.err;
    EXPECT_EQ(r.out, std::string(c.answer) + "\n") << shown;
    EXPECT_EQ(r.err, "") << shown;
  }
}

// The shortest digits that read back as the same double, as Python's repr
// gives them.
TEST(OneLiner, RawNumbersReadBackExactly) {
  struct Case {
    const char* text;
    const char* answer;
    double value;
  } cases[] = {
      {"1; 3; /", "0.3333333333333333", 1.0 / 3},
      {"0.1; 0.2; +", "0.30000000000000004", 0.1 + 0.2},
      {"1E300; 10; *", "1e+301", 1e301},
      {"2; 1/X; CHS", "-0.5", -0.5},
      {"PI", "3.141592653589793", std::numbers::pi},
  };
  for (const auto& c : cases) {
    Result r = korvane({"--raw", "-e", c.text});
    ASSERT_EQ(r.status, 0) << c.text << r.err;
    EXPECT_EQ(r.out, std::string(c.answer) + "\n") << c.text;
    EXPECT_EQ(std::strtod(r.out.c_str(), nullptr), c.value) << c.text;
  }
}

TEST(OneLiner, ErrorsAndTheirStatuses) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* err;
  } cases[] = {
      // A message that stops the run: its instruction's number.
      {{"-e", "1; 0; /"}, 1, "korvane: line 3: DATA ERROR!\n"},
      {{"-e", "1E308; 10; *"}, 1, "korvane: line 3: FLOATING POINT ERROR!\n"},
      {{"-e", "2; \"\"; XEQ \"NOPE\""}, 1, "korvane: line 3: NONEXISTENT!\n"},
      {{"-e", "7\n\n1; XEQ \"DIVZ\""}, 1, "korvane: line 3: DATA ERROR! (DIVZERO line 3)\n"},
      // Refused before anything runs.
      {{"-e", "1; FOO"}, 2, "korvane: line 2: unknown instruction \"FOO\"\n"},
      {{"-e", "SQTR"}, 2, "korvane: line 1: unknown instruction \"SQTR\"; did you mean SQRT?\n"},
      {{"-e", "sto 01"}, 2, "korvane: line 1: unknown instruction \"sto 01\"; did you mean STO?\n"},
      {{"-e", "1; \"ABC"}, 2, "korvane: line 2: unbalanced quotes\n"},
      {{"-e", "\"AB\nC\""}, 2, "korvane: line 1: unbalanced quotes\n"},
      {{"-e", std::string("1;2\x01")}, 2, "korvane: line 2: binary byte 0x01 in the text\n"},
      {{"-e", "1; " + std::string(80, '1')}, 2, "korvane: line 2: the instruction is longer than 79 characters\n"},
      {{"-e", "\"ABCDEFGHIJKLMNOPQRSTUVWXYZ\""},
       2,
       "korvane: line 1: longer than a program line holds (25 characters): \"ABCDEFGHIJKLMNOPQRSTUVWXYZ\"\n"},
      {{"-f", "/"}, 2, "korvane: cannot read /: Is a directory\n"},
      {{"-f", "/dev/null/none"}, 2, "korvane: cannot read /dev/null/none: Not a directory\n"},
      {{"-f", "/dev/zero"}, 2, "korvane: cannot read /dev/zero: not a file, a pipe or a FIFO\n"},
      // The time limit, in the loop it stopped in.
      {{"--timeout", "0.2", "-e", "LBL 01; GTO 01"}, 3, "korvane: line 1: the time limit ran out\n"},
  };
  for (const auto& c : cases) {
    Result r = korvane(c.args);
    EXPECT_EQ(r.status, c.status) << c.err;
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "") << c.err;
  }
}

TEST(OneLiner, OptionsThatDoNotGoTogether) {
  const std::vector<std::string> refused[] = {
      {"-e", "1", "--keys", ""}, {"--keys", "", "-f", "-"},       {"-e", "1", "--screen"},
      {"--raw", "--keys", ""},   {"--raw", "--state", "-e", "1"}, {"-e"},
      {"-e", "1", "-f"},
  };
  for (const auto& args : refused) {
    Result r = korvane(args);
    EXPECT_EQ(r.status, 2) << args[0];
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("korvane: ", 0), 0u) << r.err;
  }
}

// Past program memory's 15,000 lines: refused while reading, before it runs.
TEST(OneLiner, AProgramBeyondProgramMemory) {
  std::string lines;
  for (int i = 0; i < 15001; ++i) lines += "1\n";
  Result r = korvane({"-e", lines});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "korvane: line 15001: NO MORE MEMORY!\n");
  // 15,000 lines with their END as the last fit.
  lines.resize(2 * 14999);
  Result fits = korvane({"--raw", "-e", lines + "END"});
  EXPECT_EQ(fits.status, 0) << fits.err;
  EXPECT_EQ(fits.out, "1\n");
  // Fewer lines whose texts fill program memory's text blocks first.
  std::string long_alpha;
  for (int i = 0; i < 10000; ++i) long_alpha += "\"ABCDEFGHIJKLMNOPQRSTUVWX\"\n";
  Result texts = korvane({"-e", long_alpha});
  EXPECT_EQ(texts.status, 1);
  EXPECT_TRUE(texts.err.starts_with("korvane: line ") && texts.err.ends_with(": NO MORE MEMORY!\n")) << texts.err;
  EXPECT_EQ(texts.out, "");
}

TEST(OneLiner, TheStateDumpInPlaceOfTheAnswer) {
  Result r = korvane({"--state", "-e", "42; \"HI\""});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.substr(0, 32), R"({"x":{"type":"n","value":42},"y")");
  EXPECT_NE(r.out.find(R"("alpha":"HI")"), std::string::npos);
  EXPECT_NE(r.out.find(R"("display":"42.0")"), std::string::npos);
  // A message is in the dump too, beside the error.
  Result failed = korvane({"--state", "-e", "0; 1/X"});
  EXPECT_EQ(failed.status, 1);
  EXPECT_NE(failed.out.find(R"("message":"DATA ERROR! , Line# 2")"), std::string::npos) << failed.out;
}

TEST(OneLiner, MemoryCarriesAcrossCallsWithContinuous) {
  EXPECT_EQ(korvane({"--continuous", "-e", "5; STO 01; SF 05"}).out, "5.0\n");
  Result second = korvane({"--continuous", "--raw", "-e", "RCL 01; 2; *; FS? 05; 1; +"});
  EXPECT_EQ(second.out, "11\n") << second.err;
  // Without it nothing is read: register 01 is 0, flag 05 clear.
  EXPECT_EQ(korvane({"--raw", "-e", "RCL 01; 2; *; FS? 05; 1; +"}).out, "0\n");
  // A refused text touches no session.
  EXPECT_EQ(korvane({"--continuous", "-e", "0; STO 01; FOO"}).status, 2);
  EXPECT_EQ(korvane({"--continuous", "--raw", "-e", "RCL 01"}).out, "5\n");
  fs::remove_all("MEM");
  fs::create_directory("MEM");
}

// The scratch program is never saved: no file appears, whatever it called.
TEST(OneLiner, TheScratchProgramIsNoFile) {
  auto files = [] {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(".")) names.push_back(entry.path().string());
    std::sort(names.begin(), names.end());
    return names;
  };
  korvane({"-e", "LBL \"MINE\"; 3; XEQ \"FACT\""});
  std::vector<std::string> before = files();
  Result r = korvane({"--raw", "-e", "LBL \"MINE\"; 3; XEQ \"FACT\"; OFF"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(files(), before);
}

// A program file the label catalog cannot read: its message goes to
// standard error and the run goes on, without the catalog, as after its key.
TEST(OneLiner, AnUnreadableProgramFileAtStart) {
  korvane({"-e", ""});  // the start files are in place
  fs::create_symlink("/nonexistent/korvane", "PGM/BROKEN.PGM");
  Result r = korvane({"-e", "2; 3; +"});
  Result call = korvane({"-e", "5; XEQ \"FACT\""});
  fs::remove("PGM/BROKEN.PGM");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "5.0\n");
  EXPECT_EQ(r.err, "korvane: NONEXISTENT!\n");
  EXPECT_EQ(call.status, 1);
  EXPECT_EQ(call.err, "korvane: NONEXISTENT!\nkorvane: line 2: NONEXISTENT!\n");
}

TEST(OneLiner, TextFromAFileAndFromStandardInput) {
  std::ofstream("listing.txt", std::ios::binary) << "01 LBL 01\r\n02 6\r\n03 7\r\n04 *\r\n";
  Result file = korvane({"--raw", "-f", "listing.txt"});
  EXPECT_EQ(file.out, "42\n") << file.err;
  fs::remove("listing.txt");

  // Standard input through a pipe put in its place.
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  std::string text = "2\n10\nY^X\n";
  ASSERT_EQ(write(pipe_ends[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
  close(pipe_ends[1]);
  int saved_input = dup(STDIN_FILENO);
  dup2(pipe_ends[0], STDIN_FILENO);
  close(pipe_ends[0]);
  Result piped = korvane({"--raw", "-f", "-"});
  dup2(saved_input, STDIN_FILENO);
  close(saved_input);
  EXPECT_EQ(piped.out, "1024\n") << piped.err;
}

TEST(OneLiner, AnInterruptEndsTheRunWith130) {
  std::thread interrupter([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ::kill(::getpid(), SIGINT);
  });
  Result r = korvane({"--timeout", "30", "-e", "LBL 01; 1; +; GTO 01"});
  interrupter.join();
  EXPECT_EQ(r.status, 130);
  EXPECT_EQ(r.out, "");
}

// ---- The splitting and translation of the text

std::vector<std::string> program_of(const ScratchProgramBuilder& builder) {
  std::vector<std::string> lines;
  for (const ScratchLine& line : builder.lines()) lines.push_back(line.kind + line.text);
  return lines;
}

TEST(OneLinerText, InstructionsBecomeProgramLines) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"2;3;+", {"N2", "N3", "S+"}},
      {"  12  ;\t SIN \t", {"N12", "SSIN"}},
      {"01 STO 01\r\n02 RCL IND 05\n", {"TSTO 01", "TRCL IND 05"}},
      {"LBL 01; GTO 01; LBL \"AB\"; XEQ \"FACT\"", {"M01", "G01", "LAB", "XFACT"}},
      {"\"A;B\"; \"├CD\"; \"\"", {"AA;B", "@CD"}},
      {"Σ+; Y^X; Y↑X", {"S\xE4+", "SY\x18X", "SY\x18X"}},
      {"CONVERSION: LENGTH; CONVERT FROM: 6; CONVERT TO: 1", {"CLENGTH", "F6", "D1"}},
      {";;\n\n;", {}},
      {"1 2", {"N2"}},                       // "1 " is a line number
      {std::string("\"\xE4\""), {"A\xE4"}},  // a byte that is not UTF-8 is code page 437
  };
  for (const auto& c : cases) {
    ScratchProgramBuilder whole;
    EXPECT_TRUE(whole.feed(c.text) && whole.end_text()) << c.text;
    EXPECT_EQ(program_of(whole), c.lines) << c.text;
    // The same text given a byte at a time.
    ScratchProgramBuilder bytes;
    for (char byte : c.text) bytes.feed(std::string_view(&byte, 1));
    bytes.end_text();
    EXPECT_EQ(program_of(bytes), c.lines) << c.text;
  }
}

TEST(OneLinerText, InstructionsAreNumberedWithoutTheEmptyOnes) {
  ScratchProgramBuilder builder;
  builder.feed("1;;\n\"\"; 2 ;\n\n3");
  builder.end_text();
  ASSERT_EQ(builder.lines().size(), 3u);
  EXPECT_EQ(builder.lines()[0].instruction, 1);
  EXPECT_EQ(builder.lines()[1].instruction, 3);  // "" is instruction 2 and writes no line
  EXPECT_EQ(builder.lines()[2].instruction, 4);
  EXPECT_EQ(builder.instructions(), 4);
}

// An endless line or an endless text is refused as soon as it is too long,
// so it is never held in memory.
TEST(OneLinerText, EndlessInputIsRefusedEarly) {
  ScratchProgramBuilder line;
  std::string chunk(1000, 'A');
  EXPECT_FALSE(line.feed(chunk));
  EXPECT_FALSE(line.feed(chunk));
  ASSERT_TRUE(line.refusal());
  EXPECT_EQ(line.refusal()->status, 2);

  ScratchProgramBuilder lines;
  std::string ones;
  for (int i = 0; i < 1000; ++i) ones += "1\n";
  int fed = 0;
  while (lines.feed(ones)) ++fed;
  EXPECT_EQ(fed, 15);
  ASSERT_TRUE(lines.refusal());
  EXPECT_EQ(lines.refusal()->status, 1);
  EXPECT_EQ(lines.refusal()->instruction, 15001);
}

// A NUL cannot come through the command line's arguments, but through a file.
TEST(OneLinerText, ANulByteIsRefused) {
  ScratchProgramBuilder builder;
  EXPECT_FALSE(builder.feed(std::string_view("1\n2\0003", 5)));
  ASSERT_TRUE(builder.refusal());
  EXPECT_EQ(builder.refusal()->instruction, 2);
  EXPECT_EQ(builder.refusal()->message, "binary byte 0x00 in the text");
}

TEST(OneLinerText, NearestNamesForASlip) {
  EXPECT_EQ(nearest_function_names("SQTR"), std::vector<std::string>{"SQRT"});
  EXPECT_EQ(nearest_function_names("rcl"), std::vector<std::string>{"RCL"});
  EXPECT_TRUE(nearest_function_names("FROBNICATE").empty());
  EXPECT_LE(nearest_function_names("SI").size(), 3u);
}

}  // namespace
}  // namespace korvane
