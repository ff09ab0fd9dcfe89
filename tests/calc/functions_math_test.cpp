// The arithmetic and mathematical functions keyed from the face and called by
// name: results, stack movement, LAST X and messages, with the edge cases.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calc/functions_math.h"
#include "support/headless.h"

namespace korvane {
namespace {

using testing::run_keys;

// XEQ by name through the label prompt.
std::string xeq(std::string_view name) { return "k{F9}" + std::string(name) + "{Enter}"; }

struct Case {
  std::string keys;
  double x, y, last_x;
  const char* message;  // the last message, "" for none
};

void check(const Case& c) {
  auto run = run_keys(c.keys);
  EXPECT_DOUBLE_EQ(run.x(), c.x) << c.keys;
  EXPECT_DOUBLE_EQ(run.st().y.value(), c.y) << c.keys;
  EXPECT_DOUBLE_EQ(run.st().last_x.value(), c.last_x) << c.keys;
  EXPECT_EQ(run.st().message_text, c.message) << c.keys;
  EXPECT_TRUE(run.st().x.is_number()) << c.keys;
}

TEST(Arithmetic, ResultsStackAndErrors) {
  const Case cases[] = {
      {"7{Enter}3+", 10, 0, 3, ""},
      {"7{Enter}3-", 4, 0, 3, ""},
      {"7{Enter}3*", 21, 0, 3, ""},
      {"6{Enter}3/", 2, 0, 3, ""},
      {"6{Enter}0/{BSpace}", 0, 6, 0, "DATA ERROR! "},
      {"4b", 0.25, 0, 4, ""},
      {"0b{BSpace}", 0, 0, 0, "DATA ERROR! "},
      {"9c", 3, 0, 9, ""},
      {"9oc{BSpace}", -9, 0, 0, "DATA ERROR! "},
      {"3{F10}c", 9, 0, 3, ""},
      {"100d", 2, 0, 100, ""},
      {"0d{BSpace}", 0, 0, 0, "DATA ERROR! "},
      {"1e", 0, 0, 1, ""},
      {"1oe{BSpace}", -1, 0, 0, "DATA ERROR! "},
      {"1{F10}e", std::exp(1.0), 0, 1, ""},
      {"1000{F10}e{BSpace}", 1000, 0, 0, "DATA ERROR! "},
      {"1000o{F10}e{BSpace}", -1000, 0, 0, "DATA ERROR! "},
      {"1" + xeq("E{F10}n{F10}X-1"), std::exp(1.0) - 1, 0, 1, ""},
      {"1" + xeq("LN1+X"), std::log(2.0), 0, 1, ""},
      {"1o" + xeq("LN1+X") + "{BSpace}", -1, 0, 0, "DATA ERROR! "},
      {"5o" + xeq("ABS"), 5, 0, -5, ""},
      {"200{Enter}15{F10}g", 30, 200, 15, ""},
      {"50{Enter}75" + xeq("%CH"), 50, 50, 75, ""},
      {"7o{Enter}3" + xeq("MOD"), 2, 0, 3, ""},
      {"7{Enter}3o" + xeq("MOD"), -2, 0, -3, ""},
      {"3.7o" + xeq("FACT"), 6, 0, -3.7, ""},
      {".5" + xeq("FACT"), 1, 0, 0.5, ""},
      {"0" + xeq("FACT"), 1, 0, 0, ""},
      {"2.9999999999999996" + xeq("INT"), 3, 0, 2.9999999999999996, ""},
      {"2.5o" + xeq("INT"), -2, 0, -2.5, ""},
      {"2.75o" + xeq("FRC"), -0.75, 0, -2.75, ""},
      {"3o" + xeq("SIGN"), -1, 0, -3, ""},
      {"0" + xeq("SIGN"), 1, 0, 0, ""},
      {"{F10}{Space}", 3.141592653589793, 0, 0, ""},
      // CHS on a full 26-character entry is dropped like any other entry key.
      {"12345678901234567890123456o{F1}", 12345678901234567890123456.0, 0, 0, ""},
  };
  for (const auto& c : cases) check(c);
}

TEST(Arithmetic, PowerRule) {
  const Case cases[] = {
      {"0{Enter}0{F10}b", 0, 0, 0, ""},
      {"0{Enter}3o{F10}b", 0, 0, -3, ""},
      {"5{Enter}0{F10}b", 1, 0, 0, ""},
      {"2{Enter}.5{F10}b", std::exp(std::log(2.0) * 0.5), 0, 0.5, ""},
      {"2{Enter}3o{F10}b", 1 / std::exp(std::log(2.0) * 3), 0, -3, ""},
      {"2o{Enter}3{F10}b", -std::exp(std::log(2.0) * 3), 0, 3, ""},
      {"8o{Enter}3b{F10}b", std::exp(std::log(8.0) * (1.0 / 3)), 0, 1.0 / 3, ""},
      {"2o{Enter}.5{F10}b", std::exp(std::log(2.0) * 0.5), 0, 0.5, ""},
      // A range error still places 0, with the stack dropped.
      {"5{Enter}10{Enter}400{F10}b{BSpace}", 0, 5, 400, "DATA ERROR! "},
      {"10{Enter}400o{F10}b{BSpace}", 0, 0, -400, "DATA ERROR! "},
      {"2{F10}d", std::exp(std::log(10.0) * 2), 0, 2, ""},
      {"400{F10}d{BSpace}", 0, 0, 400, "DATA ERROR! "},
  };
  for (const auto& c : cases) check(c);
  EXPECT_NEAR(run_keys("8o{Enter}3b{F10}b").x(), 2.0, 1e-14);
}

TEST(Trigonometry, AngleModesAndSpecialValues) {
  // Reference values, each true to within a few units in the last place.
  const Case cases[] = {
      {"30h", 0.5, 0, 30, ""},
      {"60i", 0.5, 0, 60, ""},
      {"45j", 1, 0, 45, ""},
      {"90j", 1.79e308, 0, 90, ""},
      {"90oj", 1.79e308, 0, -90, ""},
      {"180j", 0, 0, 180, ""},
      {"180oj", 0, 0, -180, ""},
      // A pole the radian conversion misses: a large finite value.
      {"270j", 5443746451065123.0, 0, 270, ""},
      {"1{F10}h", 90, 0, 1, ""},
      {".5{F10}i", 60, 0, 0.5, ""},
      {"1{F10}j", 45, 0, 1, ""},
      {xeq("RAD") + "1h", 0.8414709848078965, 0, 1, ""},
      {xeq("RAD") + "1{F10}h", 1.5707963267948966, 0, 1, ""},
      {xeq("GRAD") + "100h", 1, 0, 100, ""},
      {xeq("GRAD") + "1{F10}h", 100, 0, 1, ""},
      {xeq("RAD") + xeq("DEG") + "30h", 0.5, 0, 30, ""},
      // The hyperbolic functions take their argument in the angle mode too.
      {"90" + xeq("SINH"), 2.3012989023072949, 0, 90, ""},
      {"90" + xeq("COSH"), 2.5091784786580568, 0, 90, ""},
      {"90" + xeq("TANH"), 0.91715233566727435, 0, 90, ""},
      {"180" + xeq("D-R"), 3.141592653589793, 0, 180, ""},
      {"1" + xeq("R-D"), 57.295779513082321, 0, 1, ""},
      // P-R: Y is the angle, X the radius.
      {"30{Enter}2{F10}w", 1.7320508075688773, 1, 2, ""},
      // R-P: X the radius, Y the angle; x = -1, y = 0 gives 180.
      {"0{Enter}1o{F10}x", 1, 180, -1, ""},
      {"1o{Enter}0{F10}x", 1, -90, 0, ""},
      {"0{Enter}0{F10}x", 0, 0, 0, ""},
      {"4{Enter}3{F10}x", 5, 53.130102354155979, 3, ""},
      {"4{Enter}3o{F10}x", 5, 126.86989764584402, -3, ""},
      {"4o{Enter}3o{F10}x", 5, -126.86989764584402, -3, ""},
  };
  for (const auto& c : cases) check(c);
  // The angle mode lives in flags 42 and 43.
  auto run = run_keys(xeq("GRAD"));
  EXPECT_TRUE(run.calc->flag(flag::GRAD));
  EXPECT_FALSE(run.calc->flag(flag::RAD));
  run.keys(xeq("RAD"));
  EXPECT_FALSE(run.calc->flag(flag::GRAD));
  EXPECT_TRUE(run.calc->flag(flag::RAD));
}

TEST(Hours, HmsConversions) {
  EXPECT_NEAR(to_hms(1.5), 1.3, 1e-12);
  EXPECT_NEAR(from_hms(1.3), 1.5, 1e-11);  // the 5E-13 correction shows in the 12th place
  EXPECT_NEAR(to_hms(-2.75), -2.45, 1e-12);
  EXPECT_NEAR(from_hms(1.3030), 1.5 + 30.0 / 3600, 1e-11);
  const Case cases[] = {
      {"1.5" + xeq("HMS"), to_hms(1.5), 0, 1.5, ""},
      {"1.3" + xeq("HR"), from_hms(1.3), 0, 1.3, ""},
      {"1.3{Enter}1.45" + xeq("HMS+"), to_hms(from_hms(1.3) + from_hms(1.45)), 0, 1.45, ""},
      {"1.3{Enter}1.45" + xeq("HMS-"), to_hms(from_hms(1.3) - from_hms(1.45)), 0, 1.45, ""},
  };
  for (const auto& c : cases) check(c);
  EXPECT_NEAR(run_keys("1.3{Enter}1.45" + xeq("HMS+")).x(), 3.15, 1e-11);
}

TEST(Bitwise, AndOrXorNotAndShifts) {
  const Case cases[] = {
      {"12{Enter}10" + xeq("AND"), 8, 12, 10, ""},
      {"12{Enter}10" + xeq("OR"), 14, 12, 10, ""},
      {"12{Enter}10" + xeq("XOR"), 6, 12, 10, ""},
      {"12.9{Enter}10.9" + xeq("AND"), 8, 12.9, 10.9, ""},
      {"0" + xeq("NOT"), -1, 0, 0, ""},
      {"5o" + xeq("NOT"), 4, 0, -5, ""},
      {"1" + xeq("<<") + "4", 16, 0, 1, ""},
      {"16o" + xeq(">>") + "2", -4, 0, -16, ""},
      {"16" + xeq(">>") + "9", 0, 0, 16, ""},
      // The shifted-out bits are lost in 32 bits.
      {"1073741824" + xeq("<<") + "2", 0, 0, 1073741824, ""},
      {"1073741824" + xeq("<<") + "1", -2147483648.0, 0, 1073741824, ""},
  };
  for (const auto& c : cases) check(c);
  // An indirect shift count outside 0 to 16 is out of range and becomes 0.
  auto run = run_keys("17l01 5" + xeq("<<") + "{F10}01{BSpace}");
  EXPECT_EQ(run.x(), 5.0);
  EXPECT_EQ(run.st().message_text, "OUT OF RANGE! ");
}

TEST(Random, GeneratorAndSeed) {
  auto run = run_keys(xeq("RAN#"));
  EXPECT_EQ(run.x(), 41.0);
  run.keys(xeq("RAN#"));
  // seed 2745024 * 214013 + 2531011 modulo 2^32, bits 16 to 30.
  uint32_t seed = 2745024u * 214013u + 2531011u;
  EXPECT_EQ(run.x(), double((seed >> 16) & 0x7FFF));
  // SEED keeps the low 16 bits and leaves X alone.
  run.keys("65537" + xeq("SEED"));
  EXPECT_EQ(run.x(), 65537.0);
  EXPECT_EQ(run.st().seed, 1u);
  run.keys(xeq("RAN#"));
  EXPECT_EQ(run.x(), 41.0);
}

TEST(Rounding, RndFollowsTheDisplay) {
  auto run = run_keys("{F10}z02 3.14159" + xeq("RND"));
  EXPECT_DOUBLE_EQ(run.x(), 3.14);
  EXPECT_DOUBLE_EQ(run.st().last_x.value(), 3.14159);
  run.keys("{F10}=02 123456" + xeq("RND"));
  EXPECT_DOUBLE_EQ(run.x(), 123000);
  // With the comma as radix mark the text still reads back.
  auto comma = run_keys("{F10}z02 2.555" + xeq("CF") + "28" + xeq("RND"));
  EXPECT_DOUBLE_EQ(comma.x(), 2.56);
}

TEST(Arithmetic, AlphaOperandChangesNothing) {
  // ASTO X puts "AB" into X; the numeric functions refuse it.
  for (const std::string& f : std::vector<std::string>{"c", "u", "h", "{F10}b", xeq("FACT"), xeq("AND"), xeq("%")}) {
    auto run = run_keys("5{Enter}{F9}AB{F10}l.x{F9}" + f + "{BSpace}");
    EXPECT_EQ(run.st().message_text, "ALPHA DATA! ") << f;
    EXPECT_TRUE(run.st().x.is_alpha()) << f;
    EXPECT_EQ(run.st().y.value(), 5.0) << f;
  }
  auto sign = run_keys("{F9}AB{F10}l.x{F9}" + xeq("SIGN"));
  EXPECT_EQ(sign.x(), 0.0);
  EXPECT_TRUE(sign.st().last_x.is_alpha());
}

TEST(Arithmetic, UndetectedFaultsAreFloatingPointErrors) {
  for (const std::string& keys :
       std::vector<std::string>{"1p200{Enter}*", "200" + xeq("FACT"), "5{Enter}0" + xeq("MOD"),
                                "0{Enter}5" + xeq("%CH"), "2" + xeq("ASIN")}) {
    auto run = run_keys("7{Enter}" + keys + "{BSpace}");
    EXPECT_EQ(run.st().message_text, "FLOATING POINT ERROR!") << keys;
    EXPECT_EQ(run.x(), 0.0) << keys;
    EXPECT_TRUE(std::isfinite(run.st().y.value())) << keys;
  }
  // Nothing but X changed: the stack did not drop.
  auto run = run_keys("3{Enter}1p200{Enter}*{BSpace}");
  EXPECT_EQ(run.st().y.value(), 1e200);
  EXPECT_EQ(run.st().z.value(), 3.0);
}

}  // namespace
}  // namespace korvane
