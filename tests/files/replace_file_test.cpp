// Whole-file replacement: the new contents in place, the old file's mode
// kept, and the temporaries a killed writer left removed by the next write.
#include "text/replace_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace korvane {
namespace {

namespace fs = std::filesystem;

// Each test works in a temporary directory of its own, made by mkdtemp and removed in TearDown,
// and judges replace_file by the names and bytes that remain there. Temporaries come from two
// sources: files planted by hand with a process id in the name, and child processes killed in the
// middle of writing. A write to one name is expected to clear what dead writers left for another
// name in the same directory.
class ReplaceFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, since mkdtemp puts the chosen name over the X's in place.
    char pattern[] = "/tmp/korvane_replace_XXXXXX";
    dir_ = mkdtemp(pattern);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  std::set<std::string> names() const {
    std::set<std::string> out;
    for (const auto& entry : fs::directory_iterator(dir_)) out.insert(entry.path().filename().string());
    return out;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  fs::path dir_;
};

// The id of a process that has ended.
pid_t ended_process() {
  // The child leaves by _exit, so it runs none of the test program's exit handlers. The waitpid
  // matters: until it is reaped, an ended child still holds its process id and would look alive.
  pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

TEST_F(ReplaceFileTest, ReplacesKeepingTheModeAndLeavesNoTemporary) {
  std::ofstream(path("MAIN.PGM")) << "old";
  // Set by chmod after creation, so the umask cannot alter the mode that is compared below.
  ASSERT_EQ(chmod(path("MAIN.PGM").c_str(), 0640), 0);
  EXPECT_EQ(replace_file(path("MAIN.PGM"), "LMAIN\r\nSEND\r\n"), ReplaceResult::Replaced);
  EXPECT_EQ(read("MAIN.PGM"), "LMAIN\r\nSEND\r\n");
  struct stat info {};
  ASSERT_EQ(stat(path("MAIN.PGM").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(names(), std::set<std::string>{"MAIN.PGM"});
}

TEST_F(ReplaceFileTest, TheNextWriteRemovesWhatAKilledWriterLeft) {
  std::string dead = "MAIN.PGM.korvane-" + std::to_string(ended_process()) + "-a1B2c3";
  // The parent of the test process stands for a writer still at work, so its temporary must
  // survive the cleaning.
  std::string running = "MAIN.PGM.korvane-" + std::to_string(getppid()) + "-d4E5f6";
  for (const std::string& name : {dead, running, std::string("MAIN.PGM.XXXXXX"), std::string("NOTES.korvane-1-x")}) {
    std::ofstream(path(name)) << "half";
  }
  EXPECT_EQ(replace_file(path("OTHER.PGM"), "LOTHER\r\nSEND\r\n"), ReplaceResult::Replaced);
  std::set<std::string> expected = {running, "MAIN.PGM.XXXXXX", "NOTES.korvane-1-x", "OTHER.PGM"};
  EXPECT_EQ(names(), expected);
}

TEST_F(ReplaceFileTest, WritersKilledMidWayLeaveNothingAfterTheNextWrite) {
  const std::string big(1 << 20, 'x');
  for (int round = 0; round < 20; ++round) {
    pid_t writer = fork();
    if (writer == 0) {
      // The loop has no exit, so the child never falls through into the parent's checks; only the
      // SIGKILL ends it.
      for (;;) replace_file(path("MAIN.PGM"), big);
    }
    // The delay grows from 5 ms in round 0 to 24 ms in round 19, so the kills fall at different
    // points of a write.
    usleep(static_cast<useconds_t>(5000 + 1000 * round));
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);
  }
  EXPECT_EQ(replace_file(path("OTHER.PGM"), "LOTHER\r\nSEND\r\n"), ReplaceResult::Replaced);
  std::set<std::string> left = names();
  // MAIN.PGM may be absent if no writer finished a replacement; erasing a name that is not in the
  // set does nothing.
  left.erase("MAIN.PGM");
  EXPECT_EQ(left, std::set<std::string>{"OTHER.PGM"});
  if (fs::exists(path("MAIN.PGM"))) {
    EXPECT_EQ(read("MAIN.PGM"), big) << "never a half-written file";
  }
}

}  // namespace
}  // namespace korvane
