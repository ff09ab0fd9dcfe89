// zento's command line: --help and the manual list every command, --version,
// the errors, and the built program under both its names.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "support.h"
#include "tools/keyinstall/editor_commands.h"

namespace korvane::zento::testing {
namespace {

// Checks the help, version and error texts through run_zento, then runs the built program through
// the shell to compare its output and the file it saves. output_of collects a command's standard
// output until the pipe ends, and the unique_ptr closes it with pclose. Scripts given to the built
// program sit in single quotes, so the shell passes their braces on unchanged.
std::string output_of(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  std::string out;
  char buffer[4096];
  while (size_t got = std::fread(buffer, 1, sizeof buffer, pipe.get())) out.append(buffer, got);
  return out;
}

TEST(ZentoCommandLine, HelpAndTheManualListEveryCommandWithItsKeys) {
  Outcome help = run_zento({"--help"});
  EXPECT_EQ(help.status, 0);
  std::string manual = file_bytes(ZENTO_MANUAL);
  ASSERT_FALSE(manual.empty());
  for (std::string_view name : keyinstall::COMMAND_NAMES) {
    // An empty name would be found at position 0 of the manual, so such entries prove nothing and
    // are passed over.
    if (name.empty()) continue;
    EXPECT_NE(help.out.find("  " + std::string(name) + " "), std::string::npos) << name;
    EXPECT_NE(manual.find(std::string(name)), std::string::npos) << name;
  }
  EXPECT_NE(help.out.find("  Begin block                               <CtrlK>B"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("  Character left            <Lft>           <CtrlS>"), std::string::npos);
}

TEST(ZentoCommandLine, VersionInTheProjectsForm) {
  Outcome version = run_zento({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "zento (korvane) " KORVANE_PROJECT_VERSION "\n");
  // The program started under its .exe name must still call itself plain zento, byte for byte as
  // in the in-process run.
  EXPECT_EQ(output_of(std::string(ZENTO_BINARY) + ".exe --version"), version.out);
}

TEST(ZentoCommandLine, BadArgumentsAreUsageErrors) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{}, "name the file to edit"},
      {{"--frobnicate", "F"}, "unknown option --frobnicate"},
      {{"F", "--screen"}, "--screen and --timeout belong to a run with --keys or --keys-file"},
      {{"F", "--keys"}, "--keys needs a value"},
      {{"F", "--keys", "{Nope}"}, "Nope"},
      {{"F", "--keys", "x", "--keys-file", "k"}, "give --keys or --keys-file, not both"},
  };
  for (const Case& c : cases) {
    Outcome run = run_zento(c.args);
    // Usage errors end with 2, while a file that cannot be edited ends with 1. The message is
    // searched for as a fragment, so "Nope" stands for the bad key name wherever it appears.
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

TEST(ZentoCommandLine, TheBuiltProgramEditsAFileAndEndsAScriptThatNeverExits) {
  ScratchDir dir;
  std::string path = (dir.path() / "B.PGM").string();
  write_bytes(path, "LBL \"B\"\r\n");
  // The text ends in CR LF, so {C-PgDn} lands on an empty last line and END is added there without
  // a line end of its own.
  std::string command = std::string(ZENTO_BINARY) + ".exe " + path + " --keys '{C-PgDn}END" + SAVE_AND_EXIT + "'";
  EXPECT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(file_bytes(path), "LBL \"B\"\r\nEND");
  EXPECT_EQ(std::system((std::string(ZENTO_BINARY) + " " + path + " --keys 'xyz' --screen >/dev/null").c_str()), 0);
  EXPECT_EQ(file_bytes(path), "LBL \"B\"\r\nEND") << "a script that ends without Exit editor saves nothing";
}

}  // namespace
}  // namespace korvane::zento::testing
