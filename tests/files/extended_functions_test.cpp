// The extended functions: ALPHA as text and codes, CLRGX, the counts, X<>F,
// PASN and CLKEYS, GETKEY on the virtual clock, DWELL and the ports.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/function_table.h"
#include "support/headless.h"

namespace korvane {
namespace {

using testing::run_keys;

std::string xeq(std::string_view name) { return "k{F9}" + std::string(name) + "{Enter}"; }
std::string alpha(std::string_view text) { return "{F9}" + std::string(text) + "{F9}"; }
// X holds the alpha text: ALPHA typed, then ASTO X.
std::string alpha_x(std::string_view text) { return alpha(text) + xeq("ASTO") + ".x" + xeq("CLA"); }

struct AlphaCase {
  std::string keys;
  std::string alpha;  // ALPHA afterwards
  double x;
};

TEST(ExtendedAlpha, TextAndCodes) {
  const AlphaCase cases[] = {
      {alpha("ABC") + xeq("ATOX"), "BC", 65},
      {xeq("ATOX"), "", 0},
      {alpha("HELLO") + xeq("ALENG"), "HELLO", 5},
      {xeq("ALENGIO"), "", 0},
      {alpha("AB") + "65.7" + xeq("XTOA"), "ABA", 65.7},
      {"66o" + xeq("XTOA"), "B", -66},
      {"321" + xeq("ACCBYTE"), "A", 321},
      {"191o" + xeq("ACCBYTE"), "A", -191},  // the low byte of -191 is 65
      {"0" + xeq("XTOA"), "", 0},            // code 0 appends nothing
      {alpha_x("CD") + alpha("AB") + xeq("XTOA"), "ABCD", 0},
      {alpha("ABCDE") + "2" + xeq("AROT"), "CDEAB", 2},
      {alpha("ABCDE") + "1o" + xeq("AROT"), "EABCD", -1},
      {alpha("ABCDE") + "1000000002" + xeq("AROT"), "CDEAB", 1000000002},
      {alpha("ABCDE") + "1p300{Enter}o" + xeq("AROT"), "ABCDE", -1E300},  // a multiple of 5 turns
      {alpha("ABCDE") + ".5" + xeq("AROT"), "ABCDE", 0.5},
      {xeq("CLA") + "3" + xeq("AROT"), "", 3},
      {alpha("ABCDE") + "65" + xeq("POSA"), "ABCDE", 0},
      {alpha("ABCDE") + "90" + xeq("POSA"), "ABCDE", -1},
      {alpha_x("CD") + alpha("ABCDE") + xeq("POSA"), "ABCDE", 2},
      {alpha_x("XY") + alpha("ABCDE") + xeq("POSA"), "ABCDE", -1},
  };
  for (const auto& t : cases) {
    auto run = run_keys(t.keys);
    EXPECT_EQ(run.st().alpha, t.alpha) << t.keys;
    if (run.st().x.is_number()) {
      EXPECT_DOUBLE_EQ(run.x(), t.x) << t.keys;
    }
  }
}

TEST(ExtendedAlpha, Chg2ascTurnsCodesIntoDigits) {
  auto run = run_keys(alpha("") + "1" + xeq("ACCBYTE") + "9" + xeq("ACCBYTE") + "17" + xeq("ACCBYTE") + xeq("CHG2ASC"));
  EXPECT_EQ(run.st().alpha, "19A");
  // A code that would become 0 ends ALPHA there.
  auto nul = run_keys("65" + xeq("ACCBYTE") + "208" + xeq("ACCBYTE") + "66" + xeq("ACCBYTE") + xeq("CHG2ASC"));
  EXPECT_EQ(nul.st().alpha, "q");
}

TEST(ExtendedAlpha, AnyBytes) {
  auto run = run_keys("");
  run.st().alpha = std::string("\xFF\x01\x1B", 3);
  run.keys("255" + xeq("POSA"));
  EXPECT_DOUBLE_EQ(run.x(), 0);
  run.keys(xeq("ATOX"));
  EXPECT_DOUBLE_EQ(run.x(), 255);
  EXPECT_EQ(run.st().alpha, std::string("\x01\x1B", 2));
  run.keys(xeq("CHG2ASC") + xeq("ALENG"));
  EXPECT_EQ(run.st().alpha, "1K");
  EXPECT_DOUBLE_EQ(run.x(), 2);
}

TEST(ExtendedAlpha, AppendPastTwentyFourKeepsTheLast) {
  auto run = run_keys(alpha("ABCDEFGHIJKLMNOPQRSTUVWX") + "89" + xeq("XTOA"));
  EXPECT_EQ(run.st().alpha, "BCDEFGHIJKLMNOPQRSTUVWXY");
  EXPECT_EQ(run.console->tones().back(), (std::pair<int, int>{475, 4}));
}

struct NumberCase {
  std::string alpha;
  double anum, atof;
};

TEST(ExtendedAlpha, NumbersFromAlpha) {
  const NumberCase cases[] = {
      {"X=12.5E2", 1250, 0}, {"X=-1.5", 1.5, 0}, {"-1.5", 1.5, -1.5}, {"  +2.25E-1X", 2.25E-1, 0.225},
      {"7E", 7, 7},          {"0X1A", 0, 0},  // no hexadecimal
      {"INF", 0, 0},         {"NAN 3", 3, 0},    {"", 0, 0},          {".5", 5, 0.5},
      {"1.2.3", 1.2, 1.2},   {"ABC", 0, 0},
  };
  for (const auto& t : cases) {
    auto anum = run_keys("7" + alpha(t.alpha) + xeq("ANUM"));
    EXPECT_DOUBLE_EQ(anum.x(), t.anum) << t.alpha;
    EXPECT_DOUBLE_EQ(anum.st().y.value(), 7) << t.alpha;  // pushed
    EXPECT_TRUE(anum.calc->flag(flag::NUMERIC_INPUT)) << t.alpha;
    EXPECT_EQ(anum.st().alpha, t.alpha);
    auto atof = run_keys("7{Enter}" + alpha(t.alpha) + xeq("ATOF"));
    EXPECT_DOUBLE_EQ(atof.x(), t.atof) << t.alpha;
    EXPECT_DOUBLE_EQ(atof.st().last_x.value(), 7) << t.alpha;  // replaced
    EXPECT_DOUBLE_EQ(atof.st().y.value(), 7) << t.alpha;
  }
  // A number too large for a double is the floating-point fault.
  auto huge = run_keys(alpha("1E999") + xeq("ANUM") + "{BSpace}");
  EXPECT_EQ(huge.st().message_text, "FLOATING POINT ERROR!");
  EXPECT_DOUBLE_EQ(huge.x(), 0);
}

TEST(ExtendedAlpha, ResultRules) {
  // ALENG pushes without enabling lift first: after CLX the count replaces 0.
  auto aleng = run_keys("5{Enter}" + xeq("CLX") + alpha("AB") + xeq("ALENG"));
  EXPECT_DOUBLE_EQ(aleng.x(), 2);
  EXPECT_DOUBLE_EQ(aleng.st().y.value(), 5);
  // POSA and INPORT replace X and save LAST X.
  auto posa = run_keys("66" + alpha("AB") + xeq("POSA"));
  EXPECT_DOUBLE_EQ(posa.x(), 1);
  EXPECT_DOUBLE_EQ(posa.st().last_x.value(), 66);
  // Alpha data in X where a number is wanted: message 1, nothing changed.
  for (std::string name : {"AROT", "ACCBYTE", "CLRGX", "X<>F", "PASN", "DWELL", "PORTSEL", "OUTPORT", "GETKEYX"}) {
    auto run = run_keys(alpha_x("A") + alpha("XYZ") + xeq(name) + "{BSpace}");
    EXPECT_EQ(run.st().message_text, "ALPHA DATA! ") << name;
    EXPECT_EQ(run.st().alpha, "XYZ") << name;
  }
}

TEST(ExtendedRegisters, ClrgxClearsTheSeries) {
  struct Case {
    std::string control;
    std::vector<int> cleared;
  };
  const Case cases[] = {
      {"5.01002", {5, 7, 9}}, {"3.003", {3}},          {"2.005", {2, 3, 4, 5}},
      {"8.007", {}},          {"498.999", {498, 499}},  // numbers at or past SIZE are skipped
      {"3o.00502", {}},                                 // a negative control number has a negative end
      {"1p300{Enter}o", {0}},                           // the series from -1E300 by 1 up to 0
      {"1p300", {}},
  };
  const int filled[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 498, 499};
  for (const auto& t : cases) {
    auto run = run_keys("");
    for (int r : filled) run.calc->registers[r] = ValueCell::number(7);
    run.keys(t.control + xeq("CLRGX"));
    for (int r : filled) {
      bool cleared = std::find(t.cleared.begin(), t.cleared.end(), r) != t.cleared.end();
      EXPECT_EQ(run.calc->registers[r].value(), cleared ? 0 : 7) << t.control << " register " << r;
    }
  }
  auto index = run_keys("5.01002" + xeq("CLRGX"));
  EXPECT_EQ(index.st().register_index, 5);
}

TEST(ExtendedRegisters, CountsAndFlagExchange) {
  auto counts = run_keys("7" + xeq("SCI") + "04" + xeq("NDIG?"));
  EXPECT_DOUBLE_EQ(counts.x(), 4);
  EXPECT_DOUBLE_EQ(counts.st().last_x.value(), 7);
  EXPECT_DOUBLE_EQ(counts.st().y.value(), 0);  // replaced: no lift
  find_function("\xE4REG?")->handler(*counts.calc, *counts.calc);
  EXPECT_DOUBLE_EQ(counts.x(), 11);
  EXPECT_DOUBLE_EQ(counts.st().last_x.value(), 4);

  // Flags 1 and 3 set, X = 5: flags 0 and 2 set afterwards, X = 10.
  auto xf = run_keys(xeq("SF") + "01" + xeq("SF") + "03" + xeq("SF") + "08" + "5" + xeq("X<>F"));
  EXPECT_DOUBLE_EQ(xf.x(), 10);
  EXPECT_EQ(xf.st().last_x.value(), 0);  // set: LAST X untouched
  for (int k = 0; k < 9; ++k) EXPECT_EQ(xf.calc->flag(k), k == 0 || k == 2 || k == 8) << k;
  // The byte of |X|: -261 is 5 again.
  auto negative = run_keys("261o" + xeq("X<>FIO"));
  EXPECT_TRUE(negative.calc->flag(0));
  EXPECT_TRUE(negative.calc->flag(2));
  EXPECT_DOUBLE_EQ(negative.x(), 0);

  for (std::string name : {"RCLFLAG", "STOFLAG"}) {
    auto run = run_keys(xeq(name) + "{BSpace}");
    EXPECT_EQ(run.st().message_text, "NOT IMPLEMENTED YET! ") << name;
  }
}

TEST(ExtendedKeys, PasnAndClkeys) {
  auto run = run_keys(alpha("SIN") + "11o" + xeq("PASN"));
  EXPECT_EQ(run.calc->user_keys[0].shifted_name, "SIN");
  EXPECT_EQ(run.calc->user_keys[0].name, "\xE4+");
  // ALPHA longer than 7 characters is cut in ALPHA itself.
  run.keys(alpha("ABCDEFGHIJ") + "84" + xeq("PASN"));
  EXPECT_EQ(run.st().alpha, "ABCDEFG");
  EXPECT_EQ(run.calc->user_keys[33].name, "ABCDEFG");
  // An empty ALPHA restores the default.
  run.keys(xeq("CLA") + "11o" + xeq("PASN"));
  EXPECT_EQ(run.calc->user_keys[0].shifted_name, "\xE4-");
  run.keys("19" + xeq("PASN") + "{BSpace}");
  EXPECT_EQ(run.st().message_text, "NONEXISTENT! ");

  // The key runs what PASN gave it in USER mode.
  auto user = run_keys(alpha("SQRT") + "11" + xeq("PASN") + xeq("CLX") + "16{F8}a");
  EXPECT_DOUBLE_EQ(user.x(), 4);

  run.keys(xeq("CLKEYS"));
  for (const auto& key : run.calc->user_keys) {
    EXPECT_EQ(key.name, key.cleared_name);
    EXPECT_EQ(key.shifted_name, key.cleared_shifted);
  }
  EXPECT_EQ(run.calc->user_keys[0].name, "");
  EXPECT_EQ(run.calc->user_keys[10].name, "XEQ");
  EXPECT_EQ(run.calc->user_keys[0].shifted_name, "\xE4-");
}

struct KeyCase {
  std::string keys;  // after GETKEY
  bool result;
  double code;
  int ticks;  // the virtual clock afterwards, at least
};

TEST(ExtendedKeys, GetkeyOnTheVirtualClock) {
  const KeyCase cases[] = {
      {"", true, 0, 182},  // ten seconds without a key
      {"{wait 20}{Enter}", true, 41, 20},
      {"{wait 1}{F10}", true, 31, 1},
      {"{wait 1}h", true, 23, 1},
      {"{wait 1}H", true, 23, 1},  // folded to lower case
      {"{wait 1}7", true, 52, 1},
      {"{wait 1}\\", true, 84, 1},
      {"{wait 1}{Escape}", false, 0, 1},
      {"{C-c}", false, 0, 0},                // the interrupt abandons the wait
      {"{wait 300}{Escape}", true, 0, 182},  // the key comes after the time-out
  };
  for (const auto& t : cases) {
    auto run = run_keys("3" + xeq("GETKEY") + t.keys);
    uint32_t ticks = run.console->ticks();
    EXPECT_GE(ticks, static_cast<uint32_t>(t.ticks)) << t.keys;
    if (t.result) {
      EXPECT_DOUBLE_EQ(run.x(), t.code) << t.keys;
      EXPECT_DOUBLE_EQ(run.st().y.value(), 3) << t.keys;
    } else {
      EXPECT_DOUBLE_EQ(run.x(), 3) << t.keys;
    }
  }
  // GETKEYX waits X seconds; none or fewer than none look once.
  auto two = run_keys("2" + xeq("GETKEYX"));
  EXPECT_EQ(two.console->ticks(), 37u);
  EXPECT_DOUBLE_EQ(two.x(), 0);
  auto none = run_keys("5o" + xeq("GETKEYX"));
  EXPECT_EQ(none.console->ticks(), 0u);
  EXPECT_DOUBLE_EQ(none.x(), 0);
  auto ever = run_keys("1p300" + xeq("GETKEYX") + "{wait 5000}m");
  EXPECT_DOUBLE_EQ(ever.x(), 34);
}

TEST(ExtendedKeys, DwellWaitsTicks) {
  auto run = run_keys("18" + xeq("DWELL"));
  EXPECT_EQ(run.console->ticks(), 18u);
  EXPECT_DOUBLE_EQ(run.x(), 18);
  for (std::string x : {"0", "5o", ".9"}) {
    auto none = run_keys(x + xeq("DWELL"));
    EXPECT_EQ(none.console->ticks(), 0u) << x;
  }
}

// A program in DWELL: Ctrl+C abandons the run and the stop key halts it, each
// at once; the Wait indicator is off again. Other keys are lost.
TEST(ExtendedKeys, CtrlCAndTheStopKeyEndDwellAtOnce) {
  std::ofstream("PGM/DWELLS.PGM", std::ios::binary) << "LDWELLS\r\nN5\r\nN1000\r\nSDWELL\r\nN9\r\nSEND\r\n";
  struct Case {
    const char* keys;
    double x;
    bool before_1000_ticks;
  } cases[] = {
      {"{wait 3}{C-c}", 1000, true},
      {"{wait 3}\\", 1000, true},
      {"{wait 3}a", 9, false},  // lost: the wait goes on to its end
      {"", 9, false},
  };
  for (const Case& k : cases) {
    auto run = run_keys(xeq("DWELLS") + k.keys);
    EXPECT_DOUBLE_EQ(run.x(), k.x) << k.keys;
    EXPECT_EQ(run.console->ticks() < 1000, k.before_1000_ticks) << k.keys << " " << run.console->ticks();
    EXPECT_FALSE(run.calc->flag(flag::RUNNING)) << k.keys;
    EXPECT_EQ(run.text(23, 51, 6), std::string(6, '\xCD')) << k.keys;  // the Wait indicator is off
  }
  std::filesystem::remove("PGM/DWELLS.PGM");
}

TEST(ExtendedPorts, WritesAndReadsTheSimulatedPortSpace) {
  auto run = run_keys("888" + xeq("PORTSEL") + "321" + xeq("OUTPORT") + "7" + xeq("INPORT"));
  EXPECT_EQ(run.calc->selected_port, 888);
  EXPECT_DOUBLE_EQ(run.x(), 65);
  EXPECT_DOUBLE_EQ(run.st().last_x.value(), 7);
  // The low 16 bits select the port: 65536 + 888 is port 888 again, -1 is 65535.
  run.keys("66424" + xeq("PORTSEL") + "0" + xeq("INPORT"));
  EXPECT_DOUBLE_EQ(run.x(), 65);
  run.keys("1o" + xeq("PORTSEL") + "1o" + xeq("OUTPORT") + xeq("INPORT"));
  EXPECT_EQ(run.calc->selected_port, 65535);
  EXPECT_DOUBLE_EQ(run.x(), 255);
}

}  // namespace
}  // namespace korvane
