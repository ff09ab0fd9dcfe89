// The sample programs of the demo start directory do what their first lines
// say they do.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/calculator.h"
#include "program/program_fixture.h"
#include "storage/label_catalog.h"

namespace korvane::testing {
namespace {

class SamplesTest : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    copy_samples();
  }
  void copy_samples() {
    namespace fs = std::filesystem;
    for (const auto& entry :
         fs::directory_iterator(fs::path(KORVANE_TEST_DATA) / ".." / ".." / "share" / "demo" / "PGM"))
      fs::copy_file(entry.path(), fs::path(dir_) / entry.path().filename());
    build_label_catalog(c(), c());
  }
  // A calculator of its own for each case, over the same directory.
  void fresh_calculator() {
    run_ = run_keys("");
    c().dirs.edit().program = dir_ + "/";
    c().start_dir = dir_ + "/";
    c().dirs.edit().conversion = demo_dir() + "CNV/";
    build_label_catalog(c(), c());
  }
  static std::string demo_dir() { return std::string(KORVANE_TEST_DATA) + "/../../share/demo/"; }
};

TEST_F(SamplesTest, EachSampleGivesItsResult) {
  struct Case {
    const char* keys;
    double x;
    const char* alpha;
  };
  const Case cases[] = {
      {"5k{F9}FACT{Enter}", 120, nullptr},
      {"1000k{F9}PRIMES{Enter}", 168, nullptr},
      {"2k{F9}PRIMES{Enter}", 1, nullptr},
      {"1k{F9}NEWTON{Enter}", 1.41421356237309505, nullptr},  // the root of x^2 - 2 in FX.PGM
      {"k{F9}STATS{Enter}", 80.5 / 6, nullptr},
      {"k{F9}STATS{Enter}\\", 1.2172373091006785, nullptr},  // the sample deviation of the six
      {"2k{F9}CIRCLE{Enter}", 12.566370614359172, "AREA=12.566370614"},
      {"k{F9}FT2M{Enter}10\\", 3.048, "METRES=3.048000000"},  // PROMPT, then the LENGTH table
      {"k{F9}REFLEX{Enter}", 0, "TOO BAD"},                   // no key pressed: every round times out
  };
  for (const auto& t : cases) {
    fresh_calculator();
    run_.keys(t.keys);
    EXPECT_NEAR(run_.x(), t.x, 1e-9) << t.keys;
    EXPECT_EQ(run_.st().flags[flag::PRGM], 0) << t.keys;
    if (t.alpha) {
      EXPECT_EQ(run_.st().alpha, t.alpha) << t.keys;
    }
  }
}

// REFLEX shows a letter A to E each round: its views, printed in MAN mode,
// are ten lines "PRESS " and one of those letters.
TEST_F(SamplesTest, ReflexShowsTheLettersAToE) {
  std::string paper = path("paper.txt");
  setenv("KORVANE_LPT1", paper.c_str(), 1);
  fresh_calculator();
  run_.keys("{F10}r21k{F9}MAN{Enter}k{F9}REFLEX{Enter}");
  run_.calc.reset();  // the port is closed with the calculator
  unsetenv("KORVANE_LPT1");
  std::ifstream in(paper, std::ios::binary);
  std::string printed{std::istreambuf_iterator<char>(in), {}};
  int rounds = 0;
  for (size_t at = printed.find("PRESS "); at != std::string::npos; at = printed.find("PRESS ", at + 1), ++rounds) {
    ASSERT_LT(at + 6, printed.size());
    char letter = printed[at + 6];
    EXPECT_TRUE(letter >= 'A' && letter <= 'E') << "PRESS " << letter;
  }
  EXPECT_EQ(rounds, 10) << printed;
}

}  // namespace
}  // namespace korvane::testing
