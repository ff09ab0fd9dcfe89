// EXEC, ZENTO and READSUB: a command that writes a file, the editor started
// with ALPHA's words and no shell, a program file appended.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "machine/program_memory.h"
#include "printing/printer.h"
#include "storage/outside_programs.h"
#include "support/headless.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using testing::run_keys;

std::string xeq(std::string_view name) { return "k{F9}" + std::string(name) + "{Enter}"; }

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A calculator with ALPHA set (any bytes) before the keys run.
testing::Run with_alpha(const std::string& alpha, const std::string& keys) {
  auto run = run_keys("");
  run.st().alpha = alpha;
  run.keys(keys);
  return run;
}

TEST(Exec, RunsTheCommandInTheUtilityDirectoryAndComesBack) {
  fs::path cwd = fs::current_path();
  fs::path utility = cwd / "UTIL";
  fs::create_directories(utility);
  auto run = run_keys("");
  run.calc->dirs.edit().utility = utility.string() + "/";
  run.st().alpha = "echo made here > EXECOUT.TXT; pwd >> EXECOUT.TXT";
  run.keys(xeq("EXEC") + "5\\7{Enter}");
  EXPECT_EQ(read_file(utility / "EXECOUT.TXT"), "made here\n" + utility.string() + "\n");
  EXPECT_EQ(fs::current_path(), cwd);
  // Keys before the backslash are consumed by the wait; the 7 after it is typed.
  EXPECT_DOUBLE_EQ(run.x(), 7);
  EXPECT_EQ(run.st().message_text, "");
  // The face is drawn again.
  EXPECT_NE(run.text(0, 49, 31).find("\xC9"), std::string::npos);
}

TEST(Exec, FailuresLeaveTheCalculatorWhole) {
  fs::path cwd = fs::current_path();
  // A command that does not exist is the shell's to report; the calculator waits as usual.
  auto missing = with_alpha("no_such_command_korvane_test 2>/dev/null", xeq("EXEC") + "\\3{Enter}");
  EXPECT_DOUBLE_EQ(missing.x(), 3);
  EXPECT_EQ(missing.st().message_text, "");
  // A utility directory that is gone: nothing runs anywhere else.
  auto gone = run_keys("");
  gone.calc->dirs.edit().utility = (cwd / "NO_SUCH_DIR/").string();
  gone.st().alpha = "touch SHOULD_NOT_EXIST";
  gone.keys(xeq("EXEC") + "{BSpace}");
  EXPECT_EQ(gone.st().message_text, "NONEXISTENT! ");
  EXPECT_FALSE(fs::exists(cwd / "SHOULD_NOT_EXIST"));
  EXPECT_EQ(fs::current_path(), cwd);
  // The script ending while the calculator waits for the backslash still
  // brings the working directory back.
  fs::create_directories(cwd / "UTIL2");
  auto unfinished = run_keys("");
  unfinished.calc->dirs.edit().utility = (cwd / "UTIL2/").string();
  unfinished.st().alpha = "true";
  unfinished.keys(xeq("EXEC"));
  EXPECT_EQ(fs::current_path(), cwd);
}

TEST(Exec, ACommandDoesNotOutlastTheRunsTimeOut) {
  fs::path cwd = fs::current_path();
  auto run = with_alpha("sleep 30", "");
  run.console->set_deadline(std::chrono::steady_clock::now() + std::chrono::milliseconds(200));
  EXPECT_THROW(run.keys(xeq("EXEC")), ScriptTimedOut);
  EXPECT_EQ(fs::current_path(), cwd);
}

// A PATH with a directory of the test's own in front, put back afterwards.
class EditorOnPath : public ::testing::Test {
 protected:
  void SetUp() override {
    old_path_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    bin_ = fs::current_path() / "BIN";
    fs::remove_all(bin_);
    fs::create_directories(bin_);
    setenv("PATH", (bin_.string() + ":" + old_path_).c_str(), 1);
  }
  void TearDown() override { setenv("PATH", old_path_.c_str(), 1); }

  // A zento.exe that writes each of its arguments on a line of ARGS.TXT.
  void install_editor(fs::perms perms = fs::perms::owner_all) {
    fs::path editor = bin_ / "zento.exe";
    std::ofstream(editor) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                          << (bin_ / "ARGS.TXT").string() << "'\n";
    fs::permissions(editor, perms);
  }
  std::string arguments() const { return read_file(bin_ / "ARGS.TXT"); }

  std::string old_path_;
  fs::path bin_;
};

TEST_F(EditorOnPath, ZentoGetsTheWordsOfAlphaAndNoShell) {
  install_editor();
  fs::path cwd = fs::current_path();
  auto run = with_alpha("  A.PGM;touch PWNED  $(touch PWNED2) `id`|x&y>z  ", xeq("ZENTO") + "4{Enter}");
  EXPECT_EQ(arguments(), "A.PGM;touch\nPWNED\n$(touch\nPWNED2)\n`id`|x&y>z\n");
  EXPECT_FALSE(fs::exists(cwd / "PWNED"));
  EXPECT_FALSE(fs::exists(cwd / "PWNED2"));
  EXPECT_FALSE(fs::exists(cwd / "z"));
  EXPECT_EQ(fs::current_path(), cwd);
  EXPECT_DOUBLE_EQ(run.x(), 4);  // no key wait after the editor
  EXPECT_EQ(run.st().message_text, "");
  EXPECT_EQ(find_program("zento.exe"), (bin_ / "zento.exe").string());
}

TEST_F(EditorOnPath, ThePrintFileAroundTheOutsidePrograms) {
  install_editor();
  // ZENTO: the file is closed while the editor runs and printing goes on into it afterwards.
  auto zento = run_keys("");
  Calculator& c = *zento.calc;
  print_to_file_toggle(c, c);
  ASSERT_TRUE(c.flag(flag::PRINT_TO_FILE));
  print_line(c, c, "BEFORE");
  c.st.alpha = "X.PGM";
  zento.keys(xeq("ZENTO"));
  EXPECT_TRUE(c.flag(flag::PRINT_TO_FILE));
  print_line(c, c, "AFTER");
  close_print_file(c, c);
  EXPECT_EQ(read_file(c.printers().file.path()), "BEFORE\r\nAFTER\r\n");
  // EXEC: print-to-file is off afterwards.
  auto exec = run_keys("");
  print_to_file_toggle(*exec.calc, *exec.calc);
  exec.st().alpha = "true";
  exec.keys(xeq("EXEC") + "\\");
  EXPECT_FALSE(exec.calc->flag(flag::PRINT_TO_FILE));
}

TEST_F(EditorOnPath, ZentoThatCannotBeStartedIsNonexistent) {
  setenv("PATH", bin_.string().c_str(), 1);  // nothing else to find
  struct Case {
    const char* what;
    std::function<void()> prepare;
  };
  const Case cases[] = {
      {"missing", [] {}},
      {"not executable", [&] { install_editor(fs::perms::owner_read | fs::perms::owner_write); }},
      {"a directory", [&] { fs::create_directories(bin_ / "zento.exe"); }},
  };
  for (const auto& t : cases) {
    fs::remove_all(bin_ / "zento.exe");
    t.prepare();
    auto run = with_alpha("FILE.PGM", xeq("ZENTO") + "{BSpace}");
    EXPECT_EQ(run.st().message_text, "NONEXISTENT! ") << t.what;
  }
  auto empty = run_keys(xeq("ZENTO") + "{BSpace}");
  EXPECT_EQ(empty.st().message_text, "WRONG PARAMETERS!");
}

TEST(SplitWords, BlanksSeparate) {
  EXPECT_EQ(split_words("  a  bc d "), (std::vector<std::string>{"a", "bc", "d"}));
  EXPECT_EQ(split_words("   "), std::vector<std::string>{});
  EXPECT_EQ(split_words("a\tb"), std::vector<std::string>{"a\tb"});
}

// The lines of program memory as kind and text.
std::vector<std::string> program_lines(const Calculator& c) {
  std::vector<std::string> out;
  for (const ProgramLine* l = c.program.first(); l && l != &c.program.sentinel; l = l->next)
    out.push_back(std::string(1, l->kind) + std::string(l->text_view()));
  return out;
}

TEST(Readsub, AppendsAProgramFile) {
  std::ofstream("PGM/MAINP.PGM", std::ios::binary) << "LMAINP\r\nN1\r\nSEND\r\n";
  std::ofstream("PGM/SUBP.PGM", std::ios::binary) << "LSUBP\r\nN2\r\nSRTN\r\n";
  auto run = run_keys(xeq("MAINP"));
  int line = run.st().current_line;
  run.keys("{F9}SUBP.X{F9}" + xeq("READSUB"));
  EXPECT_EQ(program_lines(*run.calc),
            (std::vector<std::string>{"LMAINP", "N1", "SEND", "LSUBP", "N2", "SRTN", "SEND"}));
  EXPECT_TRUE(run.calc->flag(flag::PROGRAM_MODIFIED));
  EXPECT_EQ(run.st().label_text, "SUBP");
  EXPECT_EQ(run.st().current_line, line);

  for (std::string alpha : {"", "NOSUCH"}) {
    auto missing = run_keys(xeq("MAINP") + "{F9}" + alpha + "{F9}" + xeq("READSUB") + "{BSpace}");
    EXPECT_EQ(missing.st().message_text, "NONEXISTENT! ") << alpha;
    EXPECT_EQ(program_lines(*missing.calc).size(), 3u) << alpha;
  }
}

TEST(Readsub, AFailedAppendIsMessage27) {
  std::ofstream("PGM/MAINQ.PGM", std::ios::binary) << "LMAINQ\r\nN1\r\nSEND\r\n";
  std::ofstream("PGM/LONGP.PGM", std::ios::binary) << "LLONGP\r\nA" << std::string(40, 'X') << "\r\nSEND\r\n";
  // "Line too long!" is acknowledged, "SAVE PROGRAM? (Y/N)" answered no.
  auto run = run_keys(xeq("MAINQ") + "{F9}LONGP{F9}" + xeq("READSUB") + "{BSpace}n{BSpace}");
  EXPECT_EQ(run.st().message_text, "PGM FILE APPEND ERROR!");
  EXPECT_TRUE(program_lines(*run.calc).empty());  // a failed load leaves program memory empty
  EXPECT_EQ(read_file("PGM/MAINQ.PGM"), "LMAINQ\r\nN1\r\nSEND\r\n");
}

}  // namespace
}  // namespace korvane
