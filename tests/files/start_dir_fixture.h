// A fresh start directory (with its PGM, CNV and MEM folders) for each test,
// and calculators started in it, so that an options file written by one test
// is never read by another.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "support/headless.h"

namespace korvane::testing {

// A headless run (the name Run belongs to GoogleTest inside a fixture).
using Session = korvane::testing::Run;

class StartDirTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = make_start_dir("start"); }
  void TearDown() override {
    std::error_code ignored;
    for (const std::string& d : made_) std::filesystem::remove_all(d, ignored);
  }

  // A new start directory whose last component is `name`; ends in '/'.
  std::string make_start_dir(const std::string& name) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "korvane-opt-XXXXXX").string();
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp";
    made_.push_back(pattern);
    fs::path root = fs::path(pattern) / name;
    fs::create_directories(root);
    for (const char* sub : {"PGM", "CNV", "MEM"}) fs::create_directory(root / sub);
    return root.string() + "/";
  }

  // Starts a calculator in `dir` (default: this test's start directory) and
  // runs the keys.
  Session start(std::string_view keys, std::vector<std::string> switches = {"/X"}, std::string dir = {}) {
    if (dir.empty()) dir = dir_;
    std::string here = std::filesystem::current_path().string();
    EXPECT_EQ(chdir(dir.c_str()), 0);
    Session run = run_keys(keys, std::move(switches));
    EXPECT_EQ(chdir(here.c_str()), 0);
    return run;
  }

  std::string options_file(const std::string& dir = {}) const { return (dir.empty() ? dir_ : dir) + "KORVANE.OPT"; }
  static std::string read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static void write_bytes(const std::string& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }

  std::string dir_;

 private:
  std::vector<std::string> made_;
};

}  // namespace korvane::testing
