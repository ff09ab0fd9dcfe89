// The comparisons, flag tests, SF and CF, and the loop counters ISG and DSE.
#include <gtest/gtest.h>

#include <string>

#include "calc/functions_tests.h"
#include "support/headless.h"

namespace korvane {
namespace {

using testing::run_keys;

// Comparisons and flag tests called from the keyboard answer with a message box, whose text these
// tests read; the loop counters show none and are judged by the register they change. Most of the
// work goes through key scripts given to run_keys, with xeq building the part that calls a
// function by name. Some tests instead set argument and flags themselves and call the function
// directly. A further keys call continues from the state left by the one before.
std::string xeq(std::string_view name) { return "k{F9}" + std::string(name) + "{Enter}"; }

constexpr const char* YES = "YES IT IS! ";
constexpr const char* NO = "NO IT IS NOT! ";

TEST(Comparisons, AnswerWithMessagesFromTheKeyboard) {
  struct Case {
    std::string keys;
    const char* message;
  };
  // X is the number entered last: after 4 ENTER 3, X is 3 and Y is 4, so X<Y? says yes. The
  // shifted + and * keys act as X<=Y? and X>Y?, which is why equal values get a yes from the first
  // and a no from the second.
  const Case cases[] = {
      {"3{Enter}3{F10}q", YES},
      {"3{Enter}4{F10}q", NO},
      {"3{Enter}4" + xeq("X#Y?"), YES},
      {"3{Enter}3" + xeq("X#Y?"), NO},
      {"4{Enter}3" + xeq("X<Y?"), YES},
      {"3{Enter}3" + xeq("X<Y?"), NO},
      {"3{Enter}3{F10}+", YES},
      {"3{Enter}4{F10}+", NO},
      {"3{Enter}4{F10}*", YES},
      {"4{Enter}4{F10}*", NO},
      {"0{F10}/", YES},
      {"1{F10}/", NO},
      {"1" + xeq("X#0?"), YES},
      {"0" + xeq("X#0?"), NO},
      {"1o" + xeq("X<0?"), YES},
      {"0" + xeq("X<0?"), NO},
      {"0" + xeq("X<=0?"), YES},
      {"1" + xeq("X<=0?"), NO},
      {"1" + xeq("X>0?"), YES},
      {"0" + xeq("X>0?"), NO},
      // Alpha X against a number: X=Y? false, X#Y? true; equal texts are equal.
      {"{F9}AB{F10}l.x{F9}{F10}q", NO},
      {"{F9}AB{F10}l.x{F9}" + xeq("X#Y?"), YES},
      {"{F9}AB{F10}l.x{F10}l.y{F9}{F10}q", YES},
  };
  for (const auto& c : cases) {
    // The answer waits in its message box, so the script needs a closing {BSpace}.
    auto run = run_keys(c.keys + "{BSpace}");
    EXPECT_EQ(run.st().message_text, c.message) << c.keys;
    EXPECT_TRUE(run.st().stack_lift) << c.keys;
  }
}

TEST(Flags, SetClearAndTest) {
  auto run = run_keys("{F10}r05");
  EXPECT_TRUE(run.calc->flag(5));
  run.keys("{F10}t05{BSpace}");
  EXPECT_EQ(run.st().message_text, YES);
  run.keys(xeq("FC?") + "05{BSpace}");
  EXPECT_EQ(run.st().message_text, NO);
  // FS?C answers from the state before it clears the flag: it says yes, and flag 5 is clear
  // afterwards for FC?C to find.
  run.keys(xeq("FS?C") + "05{BSpace}");
  EXPECT_EQ(run.st().message_text, YES);
  EXPECT_FALSE(run.calc->flag(5));
  run.keys(xeq("FC?C") + "05{BSpace}");
  EXPECT_EQ(run.st().message_text, YES);
  run.keys("{F10}r29{F10}s29");
  EXPECT_FALSE(run.calc->flag(flag::GROUPING));
  // SF accepts flag 99 although it refuses 30 and 98.
  run.keys("{F10}r99");
  EXPECT_TRUE(run.calc->flag(99));
}

TEST(Flags, RangesAndIndirectNumbers) {
  struct Case {
    std::string keys;
    const char* message;
  };
  const Case cases[] = {
      {"{F10}r30", "NONEXISTENT! "},
      {"{F10}r98", "NONEXISTENT! "},
      {"{F10}t56", "NONEXISTENT! "},
      {xeq("FC?C") + "60", "NONEXISTENT! "},
      {"{F9}AB{F10}l01{F9}{F10}r{F10}01", "ALPHA DATA! "},
      {"{F10}t{F10}99", NO},  // register 99 holds 0: flag 0 is clear
  };
  for (const auto& c : cases) {
    auto run = run_keys(c.keys + "{BSpace}");
    EXPECT_EQ(run.st().message_text, c.message) << c.keys;
  }
  // SF IND takes the absolute value of the cell; FS? IND its integer part.
  auto run = run_keys("7.9ol02{F10}r{F10}02");
  EXPECT_TRUE(run.calc->flag(7));
  // 55.5 becomes 55, just below the refused 56, so the reply is an ordinary no and not an error.
  run.keys("55.5l03{F10}t{F10}03{BSpace}");
  EXPECT_EQ(run.st().message_text, NO);
  // A stack letter counts as flag 0.
  run.keys("{F10}r.z");
  EXPECT_TRUE(run.calc->flag(0));
}

TEST(Flags, FlagTwentySevenSwitchesTheKeyboard) {
  auto run = run_keys("{F10}r27");
  EXPECT_EQ(run.st().keyboard_mode, KeyboardMode::User);
  EXPECT_TRUE(run.calc->flag(flag::USER_MODE));
  // FS?C 27 clears the flag but stays in USER mode.
  run.st().argument = 27;
  run.st().flags[flag::ERROR_IGNORE] = 1;  // the answer's message is not waited for
  FS_C(*run.calc, *run.calc);
  EXPECT_FALSE(run.calc->flag(flag::USER_MODE));
  EXPECT_EQ(run.st().keyboard_mode, KeyboardMode::User);
  run.st().argument = 27;
  // The flag is already clear here, so the return to Calc comes from CF itself and not from a
  // change of the flag.
  CF(*run.calc, *run.calc);
  EXPECT_EQ(run.st().keyboard_mode, KeyboardMode::Calc);
}

TEST(LoopCounters, IsgAndDse) {
  struct Case {
    const char* counter;
    std::string function;
    int times;
    double value;
  };
  // A counter reads iii.fffcc: 8.01002 counts from 8 towards 10 in steps of 2. Reaching the limit
  // does not stop the counting, so a second call gives 12. A step of 00 counts as 1, as in 0.010.
  // DSE on 10.00203 goes 10, 7, 4, 1.
  const Case cases[] = {
      {"1.00501", "{F10}o", 1, 2.00501}, {"1.00501", "{F10}o", 4, 5.00501},  {"1.00501", "{F10}o", 5, 6.00501},
      {"0.010", "{F10}o", 1, 1.010},     {"8.01002", "{F10}o", 1, 10.01002}, {"8.01002", "{F10}o", 2, 12.01002},
      {"3.001", xeq("DSE"), 1, 2.001},   {"3.001", xeq("DSE"), 2, 1.001},    {"10.00203", xeq("DSE"), 3, 1.00203},
  };
  for (const auto& c : cases) {
    auto run = run_keys(std::string(c.counter) + "l07");
    for (int i = 0; i < c.times; ++i) run.keys(c.function + "07");
    // Fractions such as .00501 have no exact binary form, hence the tolerance.
    EXPECT_NEAR(run.calc->registers[7].value(), c.value, 1e-9) << c.counter << " x" << c.times;
    EXPECT_EQ(run.st().register_index, 7);
    // The keyboard gets no message from a loop counter.
    EXPECT_EQ(run.st().message_text, "") << c.counter;
  }
  // Through IND and a stack letter.
  auto run = run_keys("1.005l08 8l09{F10}o{F10}09");
  EXPECT_NEAR(run.calc->registers[8].value(), 2.005, 1e-12);
  run.keys("4.005{F10}o.x");
  EXPECT_NEAR(run.x(), 5.005, 1e-12);
  // A running loop counts without moving the register window.
  run.st().flags[flag::RUNNING] = 1;
  run.st().register_index = 0;
  for (auto* counter : {ISG, DSE}) {
    run.st().argument = 8;
    counter(*run.calc, *run.calc);
    EXPECT_EQ(run.st().register_index, 0);
  }
  // ISG took the counter to 3.005 and DSE brought it back.
  EXPECT_NEAR(run.calc->registers[8].value(), 2.005, 1e-12);
}

TEST(LoopCounters, AlphaCounterIsAlphaData) {
  auto run = run_keys("{F9}AB{F10}l07{F9}{F10}o07{BSpace}");
  EXPECT_EQ(run.st().message_text, "ALPHA DATA! ");
}

}  // namespace
}  // namespace korvane
