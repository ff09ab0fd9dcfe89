// Key files: a regular file, a pipe or a device is read by name, never a
// directory; an endless script is refused past the limits, from a file, a
// stream and standard input alike.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "console/key_script.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

class KeyFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/korvane_keys_XXXXXX";
    dir_ = mkdtemp(pattern);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string path(const char* name) const { return (dir_ / name).string(); }

  fs::path dir_;
};

TEST_F(KeyFileTest, ADirectoryOrAMissingFileIsNotRead) {
  std::istringstream no_input;
  for (std::string name : {dir_.string(), path("missing")}) {
    std::string error;
    EXPECT_FALSE(read_key_script_file(name, no_input, &error)) << name;
    EXPECT_EQ(error, "cannot read key file " + name);
  }
}

TEST_F(KeyFileTest, APipeOrADeviceIsReadAsAStream) {
  std::istringstream no_input;
  // A named FIFO: the open waits for the writer that comes later.
  ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
  std::thread writer([&] { std::ofstream(path("fifo")) << "2{Enter}\n3+\n"; });
  EXPECT_EQ(read_key_script_file(path("fifo"), no_input), "2{Enter}3+");
  writer.join();
  // A pipe by its descriptor's name, as the shell's <(...) gives it.
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  ASSERT_EQ(write(ends[1], "4*", 2), 2);
  close(ends[1]);
  EXPECT_EQ(read_key_script_file("/dev/fd/" + std::to_string(ends[0]), no_input), "4*");
  close(ends[0]);
  EXPECT_EQ(read_key_script_file("/dev/null", no_input), "");
  // Endless devices end at the limits: of keys, and of bytes read with line ends.
  std::string error;
  EXPECT_FALSE(read_key_script_file("/dev/zero", no_input, &error));
  EXPECT_EQ(error, "key file /dev/zero is longer than 16 MiB of keys");
  ASSERT_EQ(pipe(ends), 0);
  std::signal(SIGPIPE, SIG_IGN);  // the writer learns of the reader's end from its write
  std::thread line_ends([&] {
    std::string lines(1 << 16, '\n');
    while (write(ends[1], lines.data(), lines.size()) > 0) {
    }
  });
  EXPECT_FALSE(read_key_script_file("/dev/fd/" + std::to_string(ends[0]), no_input, &error));
  close(ends[0]);  // the writer's next write fails
  line_ends.join();
  close(ends[1]);
}

TEST_F(KeyFileTest, LineEndsAreDroppedAndTheLengthIsLimited) {
  std::ofstream(path("keys")) << "2{Enter}\r\n3+\n";
  std::istringstream no_input;
  EXPECT_EQ(read_key_script_file(path("keys"), no_input), "2{Enter}3+");

  std::string endless(KEY_SCRIPT_LIMIT + 1, '1');
  std::ofstream(path("long")) << endless;
  std::istringstream endless_input(endless);
  for (auto [name, input] : {std::pair{path("long"), &no_input}, std::pair{std::string("-"), &endless_input}}) {
    std::string error;
    EXPECT_FALSE(read_key_script_file(name, *input, &error)) << name;
    EXPECT_EQ(error, "key file " + name + " is longer than 16 MiB of keys");
  }
  // Line ends do not count: a script just at the limit with them is read.
  std::istringstream at_limit(std::string(KEY_SCRIPT_LIMIT, '1') + "\n\n");
  EXPECT_EQ(read_key_script_file("-", at_limit)->size(), KEY_SCRIPT_LIMIT);
}

}  // namespace
}  // namespace korvane
