// A calculator started in a fresh temporary start directory with its PGM,
// CNV and MEM folders, for the PRGM mode and program editor tests: it works
// in the directory as a user's calculator would, through the keyboard.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/calculator.h"
#include "support/headless.h"

namespace korvane::testing {

class EditorFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    old_dir_ = std::filesystem::current_path();
    char pattern[] = "/tmp/korvane_edit_XXXXXX";
    dir_ = mkdtemp(pattern);
    for (const char* sub : {"PGM", "CNV", "MEM"}) std::filesystem::create_directory(dir_ / sub);
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    std::filesystem::current_path(old_dir_);
    std::filesystem::remove_all(dir_);
  }

  // Starts the calculator in the start directory, then feeds the script.
  void start(std::string_view script, std::vector<std::string> switches = {"/X"}) {
    run_ = run_keys(script, std::move(switches));
  }
  void keys(std::string_view script) { run_.keys(script); }

  Calculator& c() { return *run_.calc; }
  std::string pgm_path(const std::string& name) const { return (dir_ / "PGM" / name).string(); }
  void write_program(const std::string& name, const std::string& bytes) const {
    std::ofstream(pgm_path(name), std::ios::binary) << bytes;
  }
  std::string read_program(const std::string& name) const {
    std::ifstream in(pgm_path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  bool program_exists(const std::string& name) const { return std::filesystem::exists(pgm_path(name)); }

  // The lines as "kind text" (and ";comment" when there is one), joined by '|'.
  std::string lines() {
    std::string out;
    const ProgramMemory& pm = c().program;
    for (const ProgramLine* l = pm.first(); l != &pm.sentinel; l = l->next) {
      if (!out.empty()) out += '|';
      out += l->kind;
      out += l->text_view();
      if (l->comment) out += ";" + std::string(l->comment_view());
    }
    return out;
  }
  int current() { return c().st.current_line; }
  int count() { return c().program.count; }
  size_t tone_count() const { return run_.console->tones().size(); }
  std::pair<int, int> last_tone() const {
    const auto& t = run_.console->tones();
    return t.empty() ? std::pair<int, int>{0, 0} : t.back();
  }
  // The cells of a screen row as code page 437 text.
  std::string text(int row, int col, int n) const { return run_.text(row, col, n); }
  uint8_t attr(int row, int col) const { return run_.screen().at(row, col).attr; }

  // Keys that move from anywhere to line n (outside a waiting block).
  static std::string go_to(int n) {
    std::string s = "{Home}";
    for (int i = 1; i < n; ++i) s += "{Down}";
    return s;
  }

  std::filesystem::path old_dir_;
  std::filesystem::path dir_;
  korvane::testing::Run run_;
};

}  // namespace korvane::testing
