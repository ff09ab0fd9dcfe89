// The summation statistics: accumulation, MEAN and SDEV, the base and its limits.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/headless.h"

namespace korvane {
namespace {

using testing::run_keys;

std::string xeq(std::string_view name) { return "k{F9}" + std::string(name) + "{Enter}"; }

TEST(Statistics, AccumulateMeanAndDeviation) {
  auto run = run_keys("4{Enter}3a6{Enter}5a");
  const double expected[] = {8, 34, 10, 52, 42, 2};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(run.calc->registers[11 + i].value(), expected[i]) << i;
  EXPECT_EQ(run.x(), 2.0);
  EXPECT_EQ(run.st().y.value(), 6.0);
  EXPECT_EQ(run.st().last_x.value(), 5.0);
  EXPECT_FALSE(run.st().stack_lift);
  EXPECT_EQ(run.st().register_index, 16);
  run.keys(xeq("MEAN"));
  EXPECT_EQ(run.x(), 4.0);
  EXPECT_EQ(run.st().y.value(), 5.0);
  EXPECT_EQ(run.st().last_x.value(), 2.0);
  run.keys(xeq("SDEV"));
  EXPECT_DOUBLE_EQ(run.x(), std::sqrt(2.0));
  EXPECT_DOUBLE_EQ(run.st().y.value(), std::sqrt(2.0));
  // SIGMA- takes a pair out again; one never added makes n negative.
  run.keys("6{Enter}5{F10}a");
  EXPECT_EQ(run.x(), 1.0);
  EXPECT_EQ(run.calc->registers[11].value(), 3.0);
  run.keys("{F10}a{F10}a");
  EXPECT_EQ(run.x(), -1.0);
  run.keys("{F10}f");
  for (int i = 0; i < 6; ++i) EXPECT_EQ(run.calc->registers[11 + i].value(), 0.0) << i;
}

TEST(Statistics, Failures) {
  auto alpha = run_keys("{F9}AB{F10}l.x{F9}a{BSpace}");
  EXPECT_EQ(alpha.st().message_text, "ALPHA DATA! ");
  EXPECT_EQ(alpha.calc->registers[16].value(), 0.0);
  // MEAN with no data divides by zero.
  auto empty = run_keys("7" + xeq("MEAN") + "{BSpace}");
  EXPECT_EQ(empty.st().message_text, "FLOATING POINT ERROR!");
  EXPECT_EQ(empty.x(), 0.0);
  auto one = run_keys("1{Enter}2a" + xeq("SDEV") + "{BSpace}");
  EXPECT_EQ(one.st().message_text, "FLOATING POINT ERROR!");
  // An alpha sum register refuses MEAN.
  auto text = run_keys("{F9}AB{F10}l11{F9}" + xeq("MEAN") + "{BSpace}");
  EXPECT_EQ(text.st().message_text, "ALPHA DATA! ");
}

TEST(Statistics, BaseLimits) {
  auto run = run_keys(xeq("{F10}f{F10}REG") + "20");
  EXPECT_EQ(run.st().sigma_base, 20);
  EXPECT_EQ(run.st().register_index, 23);
  EXPECT_EQ(run.st().command_text, "\xE4REG 20");
  run.keys("1{Enter}2a");
  EXPECT_EQ(run.calc->registers[25].value(), 1.0);
  // With SIZE 20 the base may be 14 but not 15; a refused base becomes 0.
  run.st().size = 20;
  run.keys(xeq("{F10}f{F10}REG") + "14");
  EXPECT_EQ(run.st().sigma_base, 14);
  run.keys(xeq("{F10}f{F10}REG") + "15{BSpace}");
  EXPECT_EQ(run.st().message_text, "OUT OF RANGE! ");
  EXPECT_EQ(run.st().sigma_base, 0);
  // A block past SIZE is nonexistent.
  run.st().sigma_base = 15;
  run.keys("1{Enter}2a{BSpace}");
  EXPECT_EQ(run.st().message_text, "NONEXISTENT! ");
  // Indirect: the base is the named register's integer part.
  auto ind = run_keys("30.7l01" + xeq("{F10}f{F10}REG") + "{F10}01");
  EXPECT_EQ(ind.st().sigma_base, 30);
}

}  // namespace
}  // namespace korvane
