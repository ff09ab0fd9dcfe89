// The stack-lift rule across kinds of function: what a digit keyed next does.
#include <gtest/gtest.h>

#include <string>

#include "support/headless.h"

namespace korvane {
namespace {

using testing::run_keys;

std::string xeq(std::string_view name) { return "k{F9}" + std::string(name) + "{Enter}"; }

TEST(StackLift, ADigitAfterEachKindOfFunction) {
  struct Case {
    std::string keys;  // each ends with the digit 7 keyed and completed
    double y, z;
  };
  const Case cases[] = {
      {"5{Enter}7{F1}", 5, 0},                        // ENTER: 7 overwrites the copy
      {"5{Enter}{Enter}7{F1}", 5, 5},                 // ENTER twice fills Y and Z
      {"3{Enter}4a7{F1}", 3, 0},                      // SIGMA+: 7 replaces n
      {"3{Enter}4{F10}a7{F1}", 3, 0},                 // SIGMA-
      {"3{Enter}4" + xeq("CLX") + "7{F1}", 3, 0},     // CLX
      {"3{Enter}4{F10}{BSpace}7{F1}", 3, 0},          // shifted Backspace is CLX
      {"3{Enter}4c7{F1}", 2, 3},                      // a function: 7 pushes
      {"3{Enter}4+7{F1}", 7, 0},                      // a two-operand function
      {"3{Enter}4l017{F1}", 4, 3},                    // STO enables lift
      {"3{Enter}m017{F1}", 0, 3},                     // RCL after ENTER overwrote X
      {"3{Enter}4" + xeq("RSOPEN") + "7{F1}", 4, 3},  // an interface function
      {"3{Enter}4{F10}r057{F1}", 4, 3},               // SF
      {"3{Enter}4{F10}q{BSpace}7{F1}", 4, 3},         // a test
      {"3{Enter}4" + xeq("RAD") + "7{F1}", 4, 3},     // a mode function
      {"3{Enter}4{F10},7{F1}", 0, 4},                 // LASTX pushes, then 7 pushes
  };
  for (const auto& c : cases) {
    auto run = run_keys(c.keys);
    EXPECT_EQ(run.x(), 7.0) << c.keys;
    EXPECT_EQ(run.st().y.value(), c.y) << c.keys;
    EXPECT_EQ(run.st().z.value(), c.z) << c.keys;
  }
}

}  // namespace
}  // namespace korvane
