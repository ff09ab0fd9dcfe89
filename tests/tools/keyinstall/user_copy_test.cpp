// keyinstall --user: the configured copy lands in ~/.local/bin (or
// $XDG_BIN_HOME) with the original untouched, the offer when the file cannot
// be written, and HOME unset.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>

#include "fixture.h"
#include "headless_run.h"
#include "tools/keyinstall/command_line.h"
#include "tools/keyinstall/key_lists.h"

namespace korvane::keyinstall {
namespace {

constexpr size_t MARKER_AT = 2000;
// Character left's primary becomes F2, then W.
const std::string CHANGE_A_KEY = "N{Enter}C{F2}{Enter}{Escape}W";

// Sets an environment variable (nullopt: unsets it) for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

struct CliRun {
  int status;
  std::string out;
  std::string err;
};

CliRun run_cli(const std::vector<std::string>& args) {
  std::istringstream in;
  std::ostringstream out, err;
  int status = run_command_line(args, in, out, err);
  return {status, out.str(), err.str()};
}

class UserCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    area_ = testing::make_area(testing::standard_keys());
    original_ = testing::make_executable(area_, MARKER_AT, 9000);
    path_ = dir_.write("zento.exe", original_);
    ::chmod(path_.c_str(), 0555);  // as a package installs it, for root too: read-only is refused
    home_ = (dir_.path() / "home").string();
  }
  // The original with Character left's primary made F2, as the copy must be.
  std::vector<uint8_t> expected_copy() const {
    CommandSet commands = *unpack_key_lists(area_).commands;
    commands[1].primary.keys = {0, 60};
    InstallArea changed = area_;
    put_key_lists(changed, pack_key_lists(commands));
    return testing::with_area(original_, MARKER_AT, changed);
  }
  testing::ScratchDir dir_;
  InstallArea area_{};
  std::vector<uint8_t> original_;
  std::string path_;
  std::string home_;
};

TEST_F(UserCopyTest, UserWritesTheCopyToLocalBinAndLeavesTheOriginal) {
  ScopedEnv home("HOME", home_);
  ScopedEnv xdg("XDG_BIN_HOME", std::nullopt);
  ScopedEnv path("PATH", "/usr/bin:/bin");
  CliRun run = run_cli({"--user", path_, "--keys", CHANGE_A_KEY});
  EXPECT_EQ(run.status, 0) << run.err;
  std::string copy = home_ + "/.local/bin/zento.exe";
  EXPECT_EQ(testing::read_file(path_), original_) << "the installed file is untouched";
  EXPECT_EQ(testing::read_file(copy), expected_copy());
  struct stat info {};
  ASSERT_EQ(::stat(copy.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0755u) << "executable as the original, writable by its owner";
  EXPECT_NE(run.err.find("the new keys are in " + copy + "; " + path_ + " is unchanged"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(home_ + "/.local/bin is not on PATH"), std::string::npos) << run.err;
  // Run again over the copy's own folder on PATH: the copy is replaced, nothing else is left there.
  ScopedEnv on_path("PATH", home_ + "/.local/bin:/usr/bin");
  CliRun again = run_cli({path_, "--user", "--keys", CHANGE_A_KEY});
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(again.err.find("not on PATH"), std::string::npos) << again.err;
  int entries = 0;
  for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(home_ + "/.local/bin")) ++entries;
  EXPECT_EQ(entries, 1) << "no temporary stays beside the copy";
}

TEST_F(UserCopyTest, XdgBinHomeWinsWhenItIsAnAbsolutePath) {
  std::string bin = (dir_.path() / "my bin" / "deep").string();
  ScopedEnv home("HOME", home_);
  {
    ScopedEnv xdg("XDG_BIN_HOME", bin);
    EXPECT_EQ(run_cli({"--user", path_, "--keys", CHANGE_A_KEY}).status, 0);
    EXPECT_EQ(testing::read_file(bin + "/zento.exe"), expected_copy()) << "the folder is made";
  }
  ScopedEnv relative("XDG_BIN_HOME", "relative/bin");
  EXPECT_EQ(run_cli({"--user", path_, "--keys", CHANGE_A_KEY}).status, 0);
  EXPECT_TRUE(std::filesystem::exists(home_ + "/.local/bin/zento.exe")) << "a relative one is passed over";
  EXPECT_EQ(testing::read_file(path_), original_);
}

TEST_F(UserCopyTest, UserWithoutHomeIsAUsageError) {
  ScopedEnv home("HOME", std::nullopt);
  ScopedEnv xdg("XDG_BIN_HOME", std::nullopt);
  CliRun run = run_cli({"--user", path_, "--keys", CHANGE_A_KEY});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "keyinstall: --user: HOME is not set, so there is no ~/.local/bin (set HOME or XDG_BIN_HOME)\n");
  EXPECT_EQ(testing::read_file(path_), original_);
}

TEST_F(UserCopyTest, AFileThatCannotBeWrittenBringsTheOffer) {
  ScopedEnv home("HOME", home_);
  ScopedEnv xdg("XDG_BIN_HOME", std::nullopt);
  std::string copy = home_ + "/.local/bin/zento.exe";
  testing::HeadlessRun asked = testing::run_script(path_, "");
  EXPECT_TRUE(asked.script_ended);
  EXPECT_EQ(testing::row_text(asked.screen, 3), "Write a copy to ~/.local/bin/zento.exe? (Y/N)");
  testing::HeadlessRun declined = testing::run_script(path_, "N" + CHANGE_A_KEY);
  EXPECT_EQ(declined.outcome.exit_status, 1);
  EXPECT_EQ(declined.outcome.fatal_message, "Executable file " + path_ + " is read-only");
  EXPECT_FALSE(std::filesystem::exists(copy));
  testing::HeadlessRun accepted = testing::run_script(path_, "Y" + CHANGE_A_KEY);
  EXPECT_EQ(accepted.outcome.exit_status, 0) << accepted.outcome.fatal_message;
  EXPECT_EQ(testing::read_file(copy), expected_copy());
  EXPECT_EQ(testing::read_file(path_), original_);
  EXPECT_NE(accepted.outcome.notice.find(copy), std::string::npos);
  // Without a HOME there is nowhere to offer: the file's own message, as before.
  ScopedEnv no_home("HOME", std::nullopt);
  testing::HeadlessRun homeless = testing::run_script(path_, CHANGE_A_KEY);
  EXPECT_EQ(homeless.outcome.fatal_message, "Executable file " + path_ + " is read-only");
}

TEST(UserCopyHelpTest, HelpNamesUserAndFitsIn80Columns) {
  CliRun help = run_cli({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("  --user "), std::string::npos);
  std::istringstream lines(help.out);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
}

}  // namespace
}  // namespace korvane::keyinstall
