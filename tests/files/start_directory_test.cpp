// The start directory: --dir, $KORVANE_HOME, a working directory with PGM/,
// then the data home, made and seeded once.
#include "storage/start_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace korvane {
namespace {

namespace fs = std::filesystem;

// SetUp builds a small tree with a demo directory to seed from, a working directory without PGM/,
// and a home path that is not created, then points a StartEnvironment at them. Each test sets or
// resets fields of env_ and calls choose_start_directory, which reports through path, error and
// notice. The option, KORVANE_HOME and the data home are left for the tests to set, so a test that
// sets none of the first two falls through to the data home.
class StartDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep apart tests that run at the same time.
    root_ = fs::temp_directory_path() / ("korvane-start-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run with the same process id may have left, since the seeding tests
    // need a tree without a data home.
    fs::remove_all(root_);
    fs::create_directories(root_ / "demo" / "PGM");
    fs::create_directories(root_ / "demo" / "CNV");
    write(root_ / "demo" / "PGM" / "FACT.PGM", "LFACT\r\nSEND\r\n");
    write(root_ / "demo" / "CNV" / "LENGTH.CNV", "2\r\n");
    fs::create_directories(root_ / "plain");  // a working directory without PGM/
    env_.working_dir = (root_ / "plain").string();
    env_.demo_dir = (root_ / "demo").string();
    env_.home = (root_ / "home").string();
  }
  void TearDown() override { fs::remove_all(root_); }

  // Binary mode keeps the CR LF pairs as given, and the temporary stream is closed at the end of
  // the statement, so the text is on disk before the next step.
  static void write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
  static std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path root_;
  StartEnvironment env_;
};

TEST_F(StartDirectoryTest, TheFirstGivenPlaceWins) {
  fs::create_directories(root_ / "chosen");
  fs::create_directories(root_ / "kh");
  fs::create_directories(root_ / "withpgm" / "PGM");
  // The chosen path is expected to end in '/', which the paths built here lack.
  std::string chosen = (root_ / "chosen").string() + "/", kh = (root_ / "kh").string() + "/";

  // All three places are set at once and then taken away from the strongest down, so each answer
  // shows which place outranks the rest.
  env_.dir_option = root_ / "chosen";
  env_.korvane_home = (root_ / "kh").string();
  env_.working_dir = (root_ / "withpgm").string();
  EXPECT_EQ(choose_start_directory(env_).path, chosen);
  env_.dir_option.reset();
  EXPECT_EQ(choose_start_directory(env_).path, kh);
  env_.korvane_home.reset();
  EXPECT_EQ(choose_start_directory(env_).path, (root_ / "withpgm").string() + "/");
  // A named directory gets the folders it lacks, empty: nothing is seeded into it.
  for (const char* sub : {"PGM", "CNV", "MEM"}) {
    EXPECT_TRUE(fs::is_directory(root_ / "chosen" / sub)) << sub;
    EXPECT_TRUE(fs::is_empty(root_ / "chosen" / sub)) << sub;
  }
}

TEST_F(StartDirectoryTest, AGivenDirectoryThatDoesNotExistIsAnError) {
  env_.dir_option = (root_ / "missing").string();
  StartDirectory d = choose_start_directory(env_);
  EXPECT_EQ(d.path, "");
  EXPECT_NE(d.error.find("--dir"), std::string::npos) << d.error;
  EXPECT_NE(d.error.find("no such directory"), std::string::npos) << d.error;
  // An existing plain file is refused just like a missing directory, and the error names the
  // variable it came from.
  write(root_ / "file", "x");
  env_.dir_option.reset();
  env_.korvane_home = (root_ / "file").string();
  EXPECT_NE(choose_start_directory(env_).error.find("KORVANE_HOME"), std::string::npos);
}

TEST_F(StartDirectoryTest, TheDataHomeIsMadeAndSeededOnceAndNeverOverwritten) {
  env_.xdg_data_home = (root_ / "data").string();
  StartDirectory first = choose_start_directory(env_);
  ASSERT_EQ(first.error, "");
  fs::path dir = root_ / "data" / "korvane";
  EXPECT_EQ(first.path, dir.string() + "/");
  EXPECT_EQ(first.notice, "Start directory made: " + dir.string() + "/");
  EXPECT_EQ(read(dir / "PGM" / "FACT.PGM"), "LFACT\r\nSEND\r\n");
  EXPECT_EQ(read(dir / "CNV" / "LENGTH.CNV"), "2\r\n");
  EXPECT_TRUE(fs::is_directory(dir / "MEM"));

  // One seeded file is changed and another deleted. The second call must neither restore the old
  // text nor bring back the deleted file, and it gives no notice because nothing was made.
  write(dir / "PGM" / "FACT.PGM", "LFACT\r\nSMINE\r\nSEND\r\n");
  fs::remove(dir / "CNV" / "LENGTH.CNV");
  StartDirectory again = choose_start_directory(env_);
  EXPECT_EQ(again.path, first.path);
  EXPECT_EQ(again.notice, "");
  EXPECT_EQ(read(dir / "PGM" / "FACT.PGM"), "LFACT\r\nSMINE\r\nSEND\r\n");
  EXPECT_FALSE(fs::exists(dir / "CNV" / "LENGTH.CNV"));
}

TEST_F(StartDirectoryTest, WithoutADataHomeTheHomeDirectoryIsUsed) {
  env_.xdg_data_home = "relative/path";  // not absolute: ignored, as the convention says
  StartDirectory d = choose_start_directory(env_);
  EXPECT_EQ(d.path, (root_ / "home" / ".local" / "share" / "korvane").string() + "/");
  // The directory lies under env_.home, so the notice shortens that part to ~. In the seeding test
  // above the data home is outside it and is shown in full.
  EXPECT_EQ(d.notice, "Start directory made: ~/.local/share/korvane/");  // short enough for the title screen
  // With neither home known and no PGM/ in the working directory, no place is left to choose, and
  // that must be an error.
  env_.home.reset();
  env_.xdg_data_home.reset();
  EXPECT_NE(choose_start_directory(env_).error, "");
}

TEST_F(StartDirectoryTest, AMissingDemoStillGivesTheThreeFolders) {
  // Nothing can be copied from here, yet the folders must still be made.
  env_.demo_dir = (root_ / "no-demo").string();
  env_.xdg_data_home = (root_ / "data").string();
  StartDirectory d = choose_start_directory(env_);
  for (const char* sub : {"PGM", "CNV", "MEM"}) EXPECT_TRUE(fs::is_directory(fs::path(d.path) / sub)) << sub;
}

}  // namespace
}  // namespace korvane
