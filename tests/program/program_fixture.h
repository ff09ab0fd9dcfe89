// A calculator over the headless console with its program directory in a
// fresh temporary directory, for the program memory, file and runner tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/calculator.h"
#include "storage/label_catalog.h"
#include "support/headless.h"

namespace korvane::testing {

class ProgramFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/korvane_pgm_XXXXXX";
    dir_ = mkdtemp(pattern);
    run_ = run_keys("");
    c().dirs.edit().program = dir_ + "/";
    c().start_dir = dir_ + "/";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  Calculator& c() { return *run_.calc; }
  std::string path(const std::string& name) const { return dir_ + "/" + name; }
  void write_file(const std::string& name, const std::string& bytes) const {
    std::ofstream(path(name), std::ios::binary) << bytes;
  }
  std::string read_file(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Writes NAME.PGM and rebuilds the label catalog, as a new program file
  // found at start would be.
  void program(const std::string& name, const std::string& lines) {
    write_file(name + ".PGM", lines);
    build_label_catalog(c(), c());
  }
  // Feeds keys to the calculator (answers to questions, for example).
  void keys(std::string_view script) { run_.console->add_keys(parse_key_script(script).items); }

  std::string dir_;
  korvane::testing::Run run_;
};

}  // namespace korvane::testing
