// STO and its arithmetic, RCL, X<>, the stack functions, the clearing
// functions and the register block moves.
#include <gtest/gtest.h>

#include <string>

#include "calc/functions_stack.h"
#include "support/headless.h"

namespace korvane {
namespace {

using testing::run_keys;

// The tests drive a calculator with key scripts, then compare its stack, registers, flags and
// message text with expected values. xeq builds the script that runs a function by name: the XEQ
// key k, then the name typed between F9 and Enter. Every table case starts with its own run_keys
// call, while a later keys call goes on from the state already reached. Scripts that end in an
// error close with {BSpace} to dismiss the message box, and message_text still holds the text
// afterwards.
std::string xeq(std::string_view name) { return "k{F9}" + std::string(name) + "{Enter}"; }

TEST(Store, PlainArithmeticAndTargets) {
  struct Case {
    std::string keys;
    int reg;
    double value;
    const char* command;
  };
  // The register is the left operand: 7 then 3 with ST- leaves 7 - 3 = 4. With IND, register 12
  // holds 3, so the 42 goes to register 3, and ST+ there gives 5 + 42 = 47.
  const Case cases[] = {
      {"5l05", 5, 5, "STO 05"},
      {"7l05 3l+05", 5, 10, "ST+ 05"},
      {"7l05 3l-05", 5, 4, "ST- 05"},
      {"7l05 3l*05", 5, 21, "ST* 05"},
      {"6l05 3l/05", 5, 2, "ST/ 05"},
      {"7l05 3" + xeq("ST+") + "05", 5, 10, "ST+ 05"},
      {"7l05 3" + xeq("ST-") + "05", 5, 4, "ST- 05"},
      {"7l05 3" + xeq("ST*") + "05", 5, 21, "ST* 05"},
      {"6l05 3" + xeq("ST/") + "05", 5, 2, "ST/ 05"},
      {"3l12 42l{F10}12", 3, 42, "STO IND 12"},
      {"5l03 3l12 42l+{F10}12", 3, 47, "ST+ IND 12"},
  };
  for (const auto& c : cases) {
    auto run = run_keys(c.keys);
    EXPECT_EQ(run.calc->registers[c.reg].value(), c.value) << c.keys;
    EXPECT_EQ(run.st().command_text, c.command) << c.keys;
    EXPECT_EQ(run.st().register_index, c.reg) << c.keys;
    EXPECT_TRUE(run.st().stack_lift) << c.keys;
  }
  auto run = run_keys("1{Enter}2l.y");
  EXPECT_EQ(run.st().y.value(), 2.0);
  EXPECT_EQ(run.st().command_text, "STO STK Y");
  EXPECT_EQ(run.st().last_touched, 'y');
  run.keys("9l.m");
  EXPECT_EQ(run.st().m.value(), 9.0);
}

TEST(Store, Failures) {
  auto divide = run_keys("6l05 0l/05{BSpace}");
  EXPECT_EQ(divide.st().message_text, "DATA ERROR! ");
  EXPECT_EQ(divide.calc->registers[5].value(), 6.0);
  // Register 01 is the pointer here: its 600 is refused as a register number, and text in it gives
  // a different error below.
  auto missing = run_keys("600l01 5l{F10}01{BSpace}");
  EXPECT_EQ(missing.st().message_text, "NONEXISTENT! ");
  auto alpha = run_keys("{F9}AB{F10}l01{F9}5l{F10}01{BSpace}");
  EXPECT_EQ(alpha.st().message_text, "ALPHA DATA! ");
  // ST+ with an alpha X stores the text.
  auto text = run_keys("7l05{F9}AB{F10}l.x{F9}l+05");
  EXPECT_TRUE(text.calc->registers[5].is_alpha());
  EXPECT_EQ(text.calc->registers[5].text(), "AB");
  // A register number of 100 or more (from a program line) is out of range.
  auto far = run_keys("5");
  far.st().argument = 100;
  // ERROR_IGNORE swallows one error message and is then cleared, so STO returns without waiting
  // for a key.
  far.st().flags[flag::ERROR_IGNORE] = 1;
  STO(*far.calc, *far.calc);
  EXPECT_FALSE(far.calc->flag(flag::ERROR_IGNORE));  // the message was taken
  EXPECT_FALSE(far.st().indirect);
  // ST/ overflowing is a floating-point fault and stores nothing.
  auto fault = run_keys("1p200l05 1po200l/05{BSpace}");
  EXPECT_EQ(fault.st().message_text, "FLOATING POINT ERROR!");
  EXPECT_EQ(fault.calc->registers[5].value(), 1e200);
}

TEST(Recall, RclAndExchange) {
  auto run = run_keys("3l12 42l03 1{Enter}m{F10}12");
  EXPECT_EQ(run.x(), 42.0);
  EXPECT_EQ(run.st().y.value(), 1.0);  // ENTER disabled the lift
  EXPECT_EQ(run.st().command_text, "RCL IND 12");
  // RCL of alpha puts text in X; + then refuses it.
  auto alpha = run_keys("{F9}AB{F10}l01{F9}m01");
  EXPECT_TRUE(alpha.st().x.is_alpha());
  EXPECT_EQ(alpha.st().x.text(), "AB");
  alpha.keys("u{BSpace}");
  EXPECT_EQ(alpha.st().message_text, "ALPHA DATA! ");
  // X<> swaps values and types.
  auto swap = run_keys("{F9}AB{F10}l04{F9}5" + xeq("X<>") + "04");
  EXPECT_TRUE(swap.st().x.is_alpha());
  EXPECT_EQ(swap.calc->registers[4].value(), 5.0);
  EXPECT_TRUE(swap.calc->registers[4].is_number());
  EXPECT_EQ(swap.st().register_index, 4);
}

TEST(StackFunctions, Movement) {
  struct Case {
    std::string keys;
    double x, y, z, t, last_x;
    // Whether the next number pushes the stack up; when false, as after ENTER and CLX, it replaces
    // X.
    bool lift;
  };
  // Entering 1 to 4 leaves X=4, Y=3, Z=2, T=1, so rolling down gives 3, 2, 1, 4 and R-up gives 1,
  // 4, 3, 2. CLST also empties last_x, where the addition had left 2.
  const Case cases[] = {
      {"1{Enter}2{Enter}3{Enter}4f", 3, 4, 2, 1, 0, true},
      {"1{Enter}2{Enter}3{Enter}4g", 3, 2, 1, 4, 0, true},
      {"1{Enter}2{Enter}3{Enter}4" + xeq("R{F10}n{F10}"), 1, 4, 3, 2, 0, true},
      // R-up rotates even with lift disabled.
      {"1{Enter}2{Enter}3{Enter}4{Enter}" + xeq("R{F10}n{F10}"), 2, 4, 4, 3, 0, true},
      {"1{Enter}2{Enter}3{Enter}4{Enter}", 4, 4, 3, 2, 0, false},
      {"1{Enter}2{Enter}3+{F10},", 3, 5, 1, 0, 3, true},
      {"1{Enter}2" + xeq("CLX"), 0, 1, 0, 0, 0, false},
      {"1{Enter}2+" + xeq("CLST"), 0, 0, 0, 0, 0, true},
  };
  for (const auto& c : cases) {
    auto run = run_keys(c.keys);
    EXPECT_EQ(run.x(), c.x) << c.keys;
    EXPECT_EQ(run.st().y.value(), c.y) << c.keys;
    EXPECT_EQ(run.st().z.value(), c.z) << c.keys;
    EXPECT_EQ(run.st().t.value(), c.t) << c.keys;
    EXPECT_EQ(run.st().last_x.value(), c.last_x) << c.keys;
    EXPECT_EQ(run.st().stack_lift, c.lift) << c.keys;
  }
  // An alpha Y keeps its type on the way up.
  auto alpha = run_keys("{F9}AB{F10}l.y{F9}{Enter}");
  EXPECT_TRUE(alpha.st().z.is_alpha());
}

TEST(Registers, ClearMoveAndSwap) {
  auto run = run_keys("1l01 2l02 3l03 4l04" + xeq("CLRG"));
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(run.calc->registers[i].value(), 0.0);
  EXPECT_EQ(run.st().register_index, 0);

  // The control number reads sss.dddnnn: 1.005003 copies 3 registers starting at 1 to those
  // starting at 5.
  auto move = run_keys("1l01 2l02 3l03 1.005003" + xeq("REGMOVE"));
  EXPECT_EQ(move.calc->registers[5].value(), 1.0);
  EXPECT_EQ(move.calc->registers[6].value(), 2.0);
  EXPECT_EQ(move.calc->registers[7].value(), 3.0);
  EXPECT_EQ(move.st().register_index, 5);

  // Registers 1 to 3 go to 2 to 4. Copying one by one from register 1 upwards would overwrite 2
  // and 3 before they were read and leave 1 in all three.
  auto overlap = run_keys("1l01 2l02 3l03 1.002003" + xeq("REGMOVE"));
  EXPECT_EQ(overlap.calc->registers[2].value(), 1.0);
  EXPECT_EQ(overlap.calc->registers[3].value(), 2.0);
  EXPECT_EQ(overlap.calc->registers[4].value(), 3.0);
  // The target now starts below the source, so copying from the top down would spread the 3
  // instead.
  auto down = run_keys("1l02 2l03 3l04 2.001003" + xeq("REGMOVE"));
  EXPECT_EQ(down.calc->registers[1].value(), 1.0);
  EXPECT_EQ(down.calc->registers[2].value(), 2.0);
  EXPECT_EQ(down.calc->registers[3].value(), 3.0);

  // 1.005002 exchanges 2 registers, 1 with 5 and 2 with 6. Nothing was stored in register 6, so
  // register 2 ends at 0.
  auto swap = run_keys("1l01 2l02 {F9}AB{F10}l05{F9}1.005002" + xeq("REGSWAP"));
  EXPECT_TRUE(swap.calc->registers[1].is_alpha());
  EXPECT_EQ(swap.calc->registers[5].value(), 1.0);
  EXPECT_EQ(swap.calc->registers[6].value(), 2.0);
  EXPECT_EQ(swap.calc->registers[2].value(), 0.0);

  // Three registers from 498 would reach 500, first as source and then as target; 1o is -1.
  for (const char* control : {"498.001003", "1.498003", "1o"}) {
    auto bad = run_keys("7l01 " + std::string(control) + xeq("REGMOVE") + "{BSpace}");
    EXPECT_EQ(bad.st().message_text, "NONEXISTENT! ") << control;
    // In the first case register 1 is the target, so its 7 shows that the range is checked before
    // anything is copied.
    EXPECT_EQ(bad.calc->registers[1].value(), 7.0) << control;
  }
}

}  // namespace
}  // namespace korvane
