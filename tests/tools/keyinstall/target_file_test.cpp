// Opening the target: only regular files that may be written, with a clear
// message for everything else; positioned writes touch only their bytes.
#include "tools/keyinstall/target_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "fixture.h"

namespace korvane::keyinstall {
namespace {

using testing::read_file;
using testing::ScratchDir;

// Tries TargetFile on paths in a scratch directory and on a device. A refused open returns null
// and fills the error text; a successful one returns an object whose positioned reads and writes
// are then checked against the file's whole content.
TEST(TargetFileTest, RefusesWhatIsNotARegularFile) {
  ScratchDir dir;
  std::string fifo = (dir.path() / "pipe").string();
  // A blocking read-only open of a FIFO waits for a writer, so this case would hang, not fail, if
  // the target were opened that way.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& name : {dir.path().string(), fifo, std::string("/dev/null")}) {
    std::string error;
    EXPECT_EQ(TargetFile::open(name, &error), nullptr) << name;
    EXPECT_EQ(error, "Executable file " + name + " is not a regular file");
  }
}

TEST(TargetFileTest, MissingFileIsNotFound) {
  ScratchDir dir;
  std::string error;
  std::string name = (dir.path() / "ZENTO.EXE").string();
  EXPECT_EQ(TargetFile::open(name, &error), nullptr);
  EXPECT_EQ(error, "Executable file " + name + " not found");
}

TEST(TargetFileTest, ReadOnlyFileIsRefusedEvenForRoot) {
  ScratchDir dir;
  std::string name = dir.write("ZENTO.EXE", {1, 2, 3});
  // Root passes the permission checks of the system's own open, so the refusal has to come from
  // the mode bits. Neither mode has a write bit.
  for (mode_t mode : {0444, 0000}) {
    ASSERT_EQ(::chmod(name.c_str(), mode), 0);
    std::string error;
    EXPECT_EQ(TargetFile::open(name, &error), nullptr) << mode;
    EXPECT_TRUE(error.starts_with("Executable file " + name + " ")) << error;
    EXPECT_EQ(error.find("not found"), std::string::npos) << error;
  }
}

TEST(TargetFileTest, WritesOnlyItsBytesAndReadsBack) {
  ScratchDir dir;
  std::vector<uint8_t> bytes(5000, 0x42);
  std::string name = dir.write("ZENTO.EXE", bytes);
  std::string error;
  auto file = TargetFile::open(name, &error);
  ASSERT_NE(file, nullptr) << error;
  const uint8_t patch[] = {1, 2, 3};
  EXPECT_EQ(file->write_at(4000, patch).count, 3u);
  EXPECT_EQ(file->sync(), 0);
  std::vector<uint8_t> back(10);
  // Reading from one byte before the patch puts an old byte in back[0] and the first patched byte
  // in back[1].
  IoResult read = file->read_at(3999, back);
  EXPECT_EQ(read.count, 10u);
  EXPECT_EQ(back[1], 1);
  // The file is 5000 bytes long, so only two of the ten requested remain; the end gives a short
  // count.
  EXPECT_EQ(file->read_at(4998, back).count, 2u);
  EXPECT_EQ(file->close(), 0);
  // The same patch applied to the original bytes gives the expected file, so a stray write or a
  // changed length fails the comparison.
  bytes[4000] = 1, bytes[4001] = 2, bytes[4002] = 3;
  EXPECT_EQ(read_file(name), bytes);
}

}  // namespace
}  // namespace korvane::keyinstall
