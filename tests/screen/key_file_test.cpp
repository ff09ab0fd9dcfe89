// Key files: only a regular file is read by name, never a directory, a
// device or a FIFO (which would block the open); an endless script is refused
// past the limit, from a file and from standard input alike.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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

TEST_F(KeyFileTest, WhatIsNotARegularFileIsNotRead) {
  ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
  std::istringstream no_input;
  for (std::string name : {dir_.string(), std::string("/dev/zero"), path("fifo"), path("missing")}) {
    std::string error;
    EXPECT_FALSE(read_key_script_file(name, no_input, &error)) << name;
    EXPECT_EQ(error, "cannot read key file " + name);
  }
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
