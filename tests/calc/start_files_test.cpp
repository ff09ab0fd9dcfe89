// AUTORUN and AUTOEND run outside the keyboard loop with its recovery: a
// floating-point fault shows its message and leaves X 0, an interrupt ends
// the program, and the calculator goes on in both cases.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/calculator.h"
#include "support/headless.h"

namespace korvane::testing {
namespace {

// A start file in the test's start directory, removed again at the end.
class StartFile {
 public:
  StartFile(std::string name, const std::string& lines) : name_(std::move(name)) {
    std::ofstream(name_, std::ios::binary) << lines;
  }
  ~StartFile() { std::remove(name_.c_str()); }

 private:
  std::string name_;
};

constexpr const char* OVERFLOWING = "LAUTO\nN1E300\nSENTER\x18\nS*\nSEND\n";
constexpr const char* ENDLESS = "LAUTO\nM01\nG01\nSEND\n";

// A start file and the keys that answer its fault: the message box's
// Backspace, or the interrupt of an endless run.
struct Case {
  const char* lines;
  const char* keys;
};

TEST(StartFiles, AFaultInAutorunIsRecoveredAndTheKeyboardLoopGoesOn) {
  const Case cases[] = {
      {OVERFLOWING, "{BSpace}"},
      {ENDLESS, "{C-c}"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.lines);
    StartFile autorun("AUTORUN.PGM", k.lines);
    korvane::testing::Run run = run_keys(std::string(k.keys) + "2{Enter}3+");
    EXPECT_FALSE(run.exited);
    EXPECT_FALSE(run.calc->flag(flag::RUNNING));
    EXPECT_EQ(run.x(), 5);
  }
  StartFile autorun("AUTORUN.PGM", OVERFLOWING);
  korvane::testing::Run run = run_keys("{BSpace}");
  EXPECT_EQ(run.st().message_text, "FLOATING POINT ERROR!");
  EXPECT_EQ(run.x(), 0);
  EXPECT_EQ(run.st().y.value(), 1e300);
}

TEST(StartFiles, AFaultInAutoendStillEndsTheCalculator) {
  const Case cases[] = {
      {OVERFLOWING, "{BSpace}"},
      {ENDLESS, "{C-c}"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.lines);
    StartFile autoend("AUTOEND.PGM", k.lines);
    korvane::testing::Run run = run_keys(std::string("{M-F1}") + k.keys);
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0);
  }
}

TEST(StartFiles, AFifoNamedLikeAProgramFileBlocksNothing) {
  // Opening one for reading would wait for a writer that never comes.
  ASSERT_EQ(mkfifo("AUTORUN.PGM", 0600), 0);
  ASSERT_EQ(mkfifo("PGM/HANG.PGM", 0600), 0);
  std::ofstream("PGM/GOOD.PGM", std::ios::binary) << "LGOOD\nN7\nSEND\n";
  korvane::testing::Run run = run_keys("k{F9}HANG{Enter}{BSpace}k{F9}GOOD{Enter}");
  std::remove("AUTORUN.PGM");
  std::remove("PGM/HANG.PGM");
  std::remove("PGM/GOOD.PGM");
  EXPECT_FALSE(run.exited);
  EXPECT_EQ(run.x(), 7);
  EXPECT_EQ(run.calc->program.name, "GOOD");
}

TEST(StartFiles, AnInterruptOfTheStartUpQuestionsIsRecovered) {
  // A start directory without its program folder: the catalog's box asks
  // first, and Ctrl+C answers it.
  namespace fs = std::filesystem;
  fs::path home = fs::current_path();
  fs::path bare = home / "bare";
  fs::create_directory(bare);
  fs::current_path(bare);
  korvane::testing::Run run = run_keys("{C-c}2{Enter}3+");
  fs::current_path(home);
  EXPECT_FALSE(run.exited);
  EXPECT_EQ(run.x(), 5);
}

}  // namespace
}  // namespace korvane::testing
