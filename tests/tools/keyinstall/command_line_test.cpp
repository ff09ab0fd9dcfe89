// keyinstall's command line: the switches, the headless run and its dump,
// and the exit statuses.
#include "tools/keyinstall/command_line.h"

#include <gtest/gtest.h>

#include <sstream>

#include "fixture.h"

namespace korvane::keyinstall {
namespace {

// Runs keyinstall's command line in the test process on string streams, so exit status, standard
// output and standard error can be compared directly. The argument tests use no executable, and
// one of them also calls the parser by itself. The fixture's tests write an executable to a
// scratch directory, drive the installer with keys, and read the file back where its bytes matter.
struct CliRun {
  int status;
  std::string out;
  std::string err;
};

CliRun run_cli(std::vector<std::string> args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out, err;
  int status = run_command_line(args, in, out, err);
  return {status, out.str(), err.str()};
}

class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The marker stands at 2000 in a file of 9000 bytes. KeysFileLineEndsAreNotKeys computes its
    // offsets from that 2000, so the two must change together.
    original_ = testing::make_executable(testing::make_area(testing::standard_keys()), 2000, 9000);
    path_ = dir_.write("ZENTO.EXE", original_);
  }
  testing::ScratchDir dir_;
  std::vector<uint8_t> original_;
  std::string path_;
};

TEST(CommandLineParseTest, RefusesBadArguments) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  const std::vector<Case> cases = {
      {{"--frob"}, "unknown option --frob"},
      {{"a", "b"}, "only one file can be installed at a time"},
      {{"--keys"}, "--keys needs a value"},
      {{"--screen", "a"}, "--screen and --timeout belong to a run with --keys or --keys-file"},
      {{"--keys", "x", "--timeout", "soon"}, "--timeout wants a number of seconds: soon"},
      {{"--keys", "x", "--keys-file", "y"}, "give --keys or --keys-file, not both"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parse_command_line(c.args).error, c.error);
    CliRun run = run_cli(c.args);
    EXPECT_EQ(run.status, EXIT_USAGE);
    EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
  }
  // After -- nothing is read as an option: --odd-name becomes the file, though --frob above is
  // refused.
  CommandLine dashed = parse_command_line(std::vector<std::string>{"--keys", "W", "--", "--odd-name"});
  EXPECT_EQ(dashed.error, "");
  EXPECT_EQ(dashed.first_file(), "--odd-name");
}

TEST(CommandLineParseTest, HelpAndVersion) {
  CliRun help = run_cli({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: keyinstall [options] [file]\n"));
  EXPECT_NE(help.out.find("F12 toggles Scroll Lock"), std::string::npos);
  // Every line fits an 80-column terminal.
  std::istringstream lines(help.out);
  // size() counts bytes, so a multi-byte character in the help would use up more than one of the
  // 80.
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
  CliRun version = run_cli({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "keyinstall (korvane) " KORVANE_VERSION "\nInstallation Program Version 4.00A\n");
}

TEST_F(CommandLineTest, UnknownKeyNameStopsBeforeAnythingRuns) {
  CliRun run = run_cli({"--keys", "N{Bogus}W", path_});
  EXPECT_EQ(run.status, EXIT_USAGE);
  EXPECT_NE(run.err.find("{Bogus}"), std::string::npos);
  // One bad name refuses the whole script: the valid keys around it, N and W, leave the file byte
  // for byte as it was.
  EXPECT_EQ(testing::read_file(path_), original_);
}

TEST_F(CommandLineTest, ScreenDumpAfterTheScriptEnds) {
  // --screen takes no value, so path_ is the file. The script runs out after N without leaving the
  // installer, which still gives status 0.
  CliRun run = run_cli({"--keys", "N", "--screen", path_});
  EXPECT_EQ(run.status, 0);
  std::istringstream lines(run.out);
  std::vector<std::string> rows;
  for (std::string line; std::getline(lines, line);) rows.push_back(line);
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[0], "══════════════════════════ Installing: Binary Editor ═══════════════════════════");
  EXPECT_EQ(rows[1], "      ↑-↓-scroll  PgUp-PgDn-page  ◄┘-modify  R-restore defaults  ESC-exit");
  EXPECT_TRUE(rows[3].starts_with("Character left             P: <CtrlS>"));
}

TEST_F(CommandLineTest, KeysFileLineEndsAreNotKeys) {
  std::string script = (dir_.path() / "keys.txt").string();
  // Without its line ends this is N{Enter}{F2}{Enter}{Esc}W. The ends are one CR LF and two bare
  // LFs, the last of them after W.
  dir_.write("keys.txt", {'N', '\r', '\n', '{', 'E', 'n', 't', 'e', 'r', '}', '{', 'F', '2', '}', '\n',
                          '{', 'E',  'n',  't', 'e', 'r', '}', '{', 'E', 's', 'c', '}', 'W', '\n'});
  CliRun run = run_cli({"--keys-file", script, path_});
  EXPECT_EQ(run.status, 0);
  std::vector<uint8_t> bytes = testing::read_file(path_);
  // Character left's primary is ^S F2 now: entry 1 of the primary list.
  size_t primary = 2000 + INSTALL_MARKER.size() + PRIMARY_OFFSET;
  // The leading 3 counts the bytes after it: 19 is ^S, and 0 with 60 is F2. The + 2 skips entry 0,
  // which takes the list's first two bytes.
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + primary + 2, bytes.begin() + primary + 6),
            (std::vector<uint8_t>{3, 19, 0, 60}));

  // The name - takes the script from the input stream, here N, {Esc} and Q.
  CliRun from_stdin = run_cli({"--keys-file", "-", path_}, "N\n{Esc}Q\n");
  EXPECT_EQ(from_stdin.status, 0);
  CliRun missing = run_cli({"--keys-file", (dir_.path() / "none").string(), path_});
  EXPECT_EQ(missing.status, EXIT_USAGE);
  // A directory is no key file; an endless device is read up to the limit.
  CliRun directory = run_cli({"--keys-file", dir_.path().string(), path_});
  EXPECT_EQ(directory.status, EXIT_USAGE);
  EXPECT_EQ(directory.err, "keyinstall: cannot read key file " + dir_.path().string() + "\n");
  CliRun endless = run_cli({"--keys-file", "/dev/zero", path_});
  EXPECT_EQ(endless.status, EXIT_USAGE);
  EXPECT_EQ(endless.err, "keyinstall: key file /dev/zero is longer than 16 MiB of keys\n");
}

TEST_F(CommandLineTest, FatalErrorGoesToStandardErrorWithStatusOne) {
  std::string missing = (dir_.path() / "NONE.EXE").string();
  CliRun run = run_cli({"--keys", "W", "--screen", missing});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "Executable file " + missing + " not found\n");
  // With --screen the message is expected twice: as the whole of standard error, and somewhere
  // within the screen dump on standard output.
  EXPECT_NE(run.out.find("Executable file " + missing + " not found"), std::string::npos);
}

}  // namespace
}  // namespace korvane::keyinstall
