// Undo and redo from the keyboard: every kind of command taken back and taken
// again, each compared with the machine of a run that stopped short of it;
// the entry dropped first, the depth, the bound, and the places where the
// keys do not apply.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/state_dump.h"
#include "files/start_dir_fixture.h"
#include "machine/counted.h"
#include "machine/program_memory.h"
#include "machine/step_image.h"
#include "machine/undo_history.h"
#include "support/memory_files.h"

namespace korvane::testing {
namespace {

// The owner as the machine it is.
const Machine& machine_of(const Calculator& c) { return c; }

constexpr std::pair<int, int> ERROR_TONE{475, 4};

// Which parts of two machines differ, for a readable failure.
std::string difference(const Machine& a, const Machine& b) {
  std::string out;
  auto part = [&](const char* name, bool same) {
    if (!same) out += std::string(out.empty() ? "" : ", ") + name;
  };
  part("stack state", a.st == b.st);
  part("registers", a.registers == b.registers);
  part("program", a.program == b.program);
  part("user keys", a.user_keys == b.user_keys);
  part("print", a.print_state == b.print_state);
  part("run", a.run_state == b.run_state);
  part("conversion", a.conversion == b.conversion);
  part("ports", a.io_ports == b.io_ports);
  part("the rest", a == b || !out.empty());
  return out.empty() ? "the same" : out;
}

size_t tones(const Session& s) { return s.console->tones().size(); }
bool last_tone_is_error(const Session& s) {
  return !s.console->tones().empty() && s.console->tones().back() == ERROR_TONE;
}

class Undo : public StartDirTest {
 protected:
  void SetUp() override {
    StartDirTest::SetUp();
    // A program whose run does several things: a step of its own all the same.
    write_bytes(dir_ + "PGM/STEPS.PGM", "LSTEPS\r\nN5\r\nS+\r\nTSTO 03\r\nSX^2\r\nTSTO 04\r\nSEND\r\n");
    write_bytes(dir_ + "PGM/P.PGM", "LP\r\nN2\r\nN3\r\nN4\r\nSEND\r\n");
    write_bytes(dir_ + "PGM/INF.PGM", "LINF\r\nM01\r\nG01\r\nSEND\r\n");
    write_bytes(dir_ + "CNV/LENGTH.CNV", "; length\r\n2\r\nM\r\nFT\r\n1\r\n3.280839895013123\r\n0.3048\r\n1\r\n");
  }
  // The machine of a run of the keys.
  Machine machine_after(const std::string& keys) { return machine_of(*start(keys).calc); }
};

// Each case: the keys before, then one command. Undo after the command gives
// the machine of the run that stopped before it; redo gives it back.
TEST_F(Undo, EveryKindOfCommandIsTakenBackAndTakenAgain) {
  const struct {
    const char* name;
    std::string before, command;
  } cases[] = {
      {"function ending a number", "2{Enter}3", "+"},
      {"ENTER ending a number", "2", "{Enter}"},
      {"function on X", "2{Enter}3+", "o"},
      {"store", "7", "l05"},
      {"clear registers", "7l05 8l99", xeq("CLRG")},
      {"display format", "2{Enter}", xeq("SCI") + "03"},
      {"flag", "", xeq("SF") + "05"},
      {"program run", "3", xeq("STEPS")},
      {"R/S", "3" + xeq("STEPS"), "\\"},
      {"key assignment", "{F10}", "k{F9}SIN{Enter}c"},
      {"ALPHA text", "{F9}HELLO", "{F9}"},
      {"ALPHA appended", "{F9}AB{F9}{F9}{F10}kCD", "{F9}"},
      {"line recorded in PRGM mode", "{F7}{F9}P{Enter}{Down}5", "+"},
      {"line deleted in PRGM mode", "{F7}{F9}P{Enter}{Down}{Down}", "{BSpace}y"},
      {"block deleted in PRGM mode", "{F7}{F9}P{Enter}{Down}{M-F6}{Down}{M-F5}", "{M-F3}y"},
      {"comment editor session", "{F7}{F9}P{Enter}{Down}", "{M-F8}First note{Enter}Second{Up}{Escape}"},
      {"search and replace session", "{F7}{F9}P{Enter}", "{M-F9}3{Enter}7{Enter}"},
      {"memory initialized", "5{Enter}6l07", "{F5}miy{Esc}{Esc}"},
      {"memory restored", "42{Enter}{F5}mdf{Esc}{Esc}1{Enter}2l03", "{F5}mry{Esc}{Esc}"},
      {"conversion", "7{Enter}10", "{F6}{Enter}0201"},
      {"mode and base", "12", "{F2}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Session run = start(c.before + c.command + "{M-u}");
    Machine before = machine_after(c.before);
    EXPECT_TRUE(machine_of(*run.calc) == before) << difference(machine_of(*run.calc), before);
    run.keys("{M-e}");
    Machine after = machine_after(c.before + c.command);
    EXPECT_TRUE(machine_of(*run.calc) == after) << difference(machine_of(*run.calc), after);
    EXPECT_FALSE(last_tone_is_error(run));
  }
}

TEST_F(Undo, ClrgIsUndoneWithEveryRegister) {
  Session run = start("7l05 8l99" + xeq("CLRG"));
  EXPECT_EQ(run.calc->registers[5].value(), 0);
  run.keys("{M-u}");
  EXPECT_EQ(run.calc->registers[5].value(), 7);
  EXPECT_EQ(run.calc->registers[99].value(), 8);
  run.keys("{M-e}");
  EXPECT_EQ(run.calc->registers[99].value(), 0);
}

TEST_F(Undo, AProgramRunIsOneStep) {
  Session run = start("3" + xeq("STEPS"));
  EXPECT_EQ(run.x(), 64);  // (3 + 5) squared
  EXPECT_EQ(run.calc->registers[3].value(), 8);
  size_t back = run.calc->undo.history.back_count();
  run.keys("{M-u}");
  EXPECT_EQ(run.calc->undo.history.back_count(), back - 1);
  EXPECT_EQ(run.calc->registers[3].value(), 0);
  EXPECT_EQ(run.calc->registers[4].value(), 0);
  EXPECT_TRUE(run.calc->program.empty());  // the program the run loaded goes too
  EXPECT_EQ(run.st().entry_text, "3");     // the 3 being keyed when XEQ came
}

// 2 ENTER 3 +: undo gives 3 being keyed over 2; undo drops the 3; undo gives
// the 2 being keyed before ENTER, undo drops it, then nothing is left.
TEST_F(Undo, StepsAndTheEntryBeingKeyedGoBackInTurn) {
  Session run = start("2{Enter}3+");
  const char* points[] = {"2{Enter}3", "2{Enter}", "2", ""};
  for (const char* point : points) {
    SCOPED_TRACE(point);
    run.keys("{M-u}");
    Session plain = start(point);
    EXPECT_TRUE(machine_of(*run.calc) == machine_of(*plain.calc))
        << difference(machine_of(*run.calc), machine_of(*plain.calc));
    EXPECT_EQ(run.display(), plain.display());
    EXPECT_FALSE(last_tone_is_error(run));
  }
  size_t before = tones(run);
  Machine oldest = machine_of(*run.calc);
  run.keys("{M-u}");
  EXPECT_EQ(tones(run), before + 1);
  EXPECT_TRUE(last_tone_is_error(run));
  EXPECT_TRUE(machine_of(*run.calc) == oldest);
  // Redo goes forward through the two steps (a dropped entry is not one).
  run.keys("{M-e}{M-e}");
  EXPECT_TRUE(machine_of(*run.calc) == machine_after("2{Enter}3+"));
  run.keys("{M-e}");
  EXPECT_TRUE(last_tone_is_error(run));
}

// The base, USER, ALPHA and the shift changed with nothing keyed, and the
// register window moved: no step of their own, they go with the next command.
TEST_F(Undo, ModeKeysGoWithTheCommandAfterThem) {
  const std::string modes = "5{Enter}{F2}{F9}{F9}{F8}{F8}{F10}{F10}{Down}{Down}";
  Session run = start(modes + "o{M-u}");
  EXPECT_TRUE(machine_of(*run.calc) == machine_after(modes)) << difference(machine_of(*run.calc), machine_after(modes));
  run.keys("{M-u}");
  EXPECT_TRUE(machine_of(*run.calc) == machine_after("5")) << difference(machine_of(*run.calc), machine_after("5"));
  EXPECT_EQ(run.st().base, 10);
}

TEST_F(Undo, AltUFirstDropsTheTextBeingKeyed) {
  Session run = start("{F9}ABC{F9}{F9}XY{M-u}");
  EXPECT_FALSE(run.st().entry_active);
  EXPECT_EQ(run.st().alpha, "ABC");
  EXPECT_EQ(run.display(), "ABC");
  EXPECT_TRUE(machine_of(*run.calc) == machine_after("{F9}ABC{F9}{F9}"));
  run.keys("{M-u}");  // now the step: back to ALPHA mode with ABC being keyed
  EXPECT_TRUE(machine_of(*run.calc) == machine_after("{F9}ABC"));
}

TEST_F(Undo, ANewCommandEmptiesTheRedoListAndKeyingDoesNot) {
  Session run = start("1{Enter}{Enter}{Enter}{M-u}{M-u}");
  EXPECT_EQ(run.calc->undo.history.forward_count(), 2u);
  run.keys("7");  // keyed, not yet a command
  EXPECT_EQ(run.calc->undo.history.forward_count(), 2u);
  run.keys("+");
  EXPECT_EQ(run.calc->undo.history.forward_count(), 0u);
  size_t before = tones(run);
  Machine now = machine_of(*run.calc);
  run.keys("{M-e}");
  EXPECT_EQ(tones(run), before + 1);
  EXPECT_TRUE(machine_of(*run.calc) == now);
}

TEST_F(Undo, AHundredAndFiftyCommandsThenAHundredUndos) {
  // ENTER then +: X doubles every two commands.
  std::string commands;
  for (int i = 0; i < 75; ++i) commands += "{Enter}+";
  Session run = start("1{Enter}" + commands);
  EXPECT_EQ(run.x(), std::ldexp(1.0, 75));
  std::string undos;
  for (int i = 0; i < 100; ++i) undos += "{M-u}";
  run.keys(undos);
  EXPECT_TRUE(run.console->tones().empty());
  EXPECT_EQ(run.x(), std::ldexp(1.0, 25));
  EXPECT_TRUE(machine_of(*run.calc) == machine_after("1{Enter}" + commands.substr(0, 25 * 8)));
  EXPECT_EQ(run.calc->undo.history.back_count(), 0u);  // the oldest steps were dropped
  EXPECT_EQ(run.calc->undo.history.forward_count(), 100u);
  run.keys("{M-u}");
  EXPECT_TRUE(last_tone_is_error(run));
  std::string redos;
  for (int i = 0; i < 100; ++i) redos += "{M-e}";
  run.keys(redos);
  EXPECT_EQ(run.x(), std::ldexp(1.0, 75));
}

// The whole screen is drawn again: the face, the stack and the keyed number
// as a run that stopped there shows them. (The flags window beside the stack,
// columns 29 to 45, shows every flag as it is; a plain run draws the flags
// keying set only at its next command.)
TEST_F(Undo, TheRestoredScreenIsTheScreenOfThatState) {
  Session run = start("2{Enter}3+4{F9}AB{F9}{M-u}{M-u}{M-u}");
  Session plain = start("2{Enter}3+4");
  for (int row = 0; row < TextScreen::ROWS; ++row) {
    EXPECT_EQ(run.text(row, 0, 29), plain.text(row, 0, 29)) << row;
    EXPECT_EQ(run.text(row, 46, 34), plain.text(row, 46, 34)) << row;
  }
  EXPECT_EQ(run.display(), "4");
  EXPECT_TRUE(run.st().entry_active);
}

// Alt+U or Alt+E inside: one error tone more than the same keys without it,
// and the same machine.
TEST_F(Undo, TheKeysDoNotApplyInsidePromptsBoxesMenusAndRuns) {
  const struct {
    const char* name;
    std::string inside, after;
  } cases[] = {
      {"the XEQ prompt", "5{Enter}k", "{Esc}"},
      {"the STO prompt", "5{Enter}l", "07"},
      {"a message box", "5{Enter}" + xeq("NOSUCH"), "{BSpace}"},
      {"the system menu", "5{Enter}{F5}", "{Esc}"},
      {"a yes/no question", "5{Enter}{F5}mi", "n{Esc}{Esc}"},
      {"the conversion dialog", "5{F6}", "{Esc}"},
      {"a running program", "7" + xeq("INF") + "{wait 2}", "{wait 2}\\"},
  };
  for (const auto& c : cases) {
    for (const char* key : {"{M-u}", "{M-e}"}) {
      SCOPED_TRACE(std::string(c.name) + " " + key);
      Session with = start(c.inside + key + c.after);
      Session without = start(c.inside + c.after);
      std::vector<std::pair<int, int>> expected = without.console->tones();
      // The tone comes where the key was read: compare the counts and the kind.
      EXPECT_EQ(with.console->tones().size(), expected.size() + 1);
      EXPECT_EQ(std::count(with.console->tones().begin(), with.console->tones().end(), ERROR_TONE),
                std::count(expected.begin(), expected.end(), ERROR_TONE) + 1);
      EXPECT_TRUE(machine_of(*with.calc) == machine_of(*without.calc))
          << difference(machine_of(*with.calc), machine_of(*without.calc));
      EXPECT_EQ(with.calc->undo.history.back_count(), without.calc->undo.history.back_count());
    }
  }
}

TEST_F(Undo, AProgramRunStoppedByTheStopKeyIsOneStep) {
  Session run = start("7" + xeq("INF") + "{wait 2}\\");
  EXPECT_FALSE(run.calc->flag(flag::RUNNING));
  run.keys("{M-u}");
  EXPECT_TRUE(machine_of(*run.calc) == machine_after("7")) << difference(machine_of(*run.calc), machine_after("7"));
}

TEST_F(Undo, TheStateDumpGivesTheStepsAvailable) {
  Session run = start("1{Enter}2{Enter}3{Enter}{M-u}");
  EXPECT_NE(state_json(*run.calc).find(R"("undo":[2,1])"), std::string::npos) << state_json(*run.calc);
}

TEST_F(Undo, FilesOnDiskStayAsWritten) {
  Session run = start("42{Enter}{F5}mdf{Esc}{Esc}");
  std::string written = read_bytes(dir_ + "MEM/KORVANE.MRG");
  ASSERT_FALSE(written.empty());
  run.keys("{M-u}");
  EXPECT_EQ(read_bytes(dir_ + "MEM/KORVANE.MRG"), written);
}

// The bound: 10,000 commands at SIZE 500 with a 1,000-line program keep the
// last hundred steps within the byte budget.
TEST_F(Undo, TenThousandCommandsStayWithinTheBound) {
  std::string file = "LBIG\r\n";
  for (int i = 2; i < 1000; ++i) file += i % 2 ? "TSTO 05\r\n" : "TRCL 12\r\n";
  write_bytes(dir_ + "PGM/BIG.PGM", file + "SEND\r\n");
  Session run = start("{F7}{F9}BIG{Enter}{F7}");
  ASSERT_EQ(run.calc->program.count, 1000);
  std::string commands;
  for (int i = 0; i < 10000; ++i) commands += "1+";
  run.keys(commands);
  const UndoHistory& h = run.calc->undo.history;
  EXPECT_EQ(h.back_count(), UndoHistory::MAX_STEPS);
  EXPECT_LE(h.bytes(), UndoHistory::MAX_BYTES);
  // Commands that each change program memory, a port and a register too:
  // still a hundred steps within the budget.
  UndoHistory worst;
  Machine m = machine_of(*run.calc);
  worst.start(m);
  for (int i = 0; i < 10000; ++i) {
    worst.before_pass(m);
    insert_keyed_line(m.program, m.st, false, 'S', "CLX");
    if (m.program.count > 1100) m.program = run.calc->program;
    m.io_ports.set(static_cast<size_t>(i), static_cast<uint8_t>(i % 255 + 1));
    m.registers[static_cast<size_t>(i % 500)] = ValueCell::number(i);
    worst.record_command(m);
  }
  EXPECT_LE(worst.bytes(), UndoHistory::MAX_BYTES);
  EXPECT_EQ(worst.back_count(), UndoHistory::MAX_STEPS);
  // Each step restores exactly what it kept.
  Machine newest = m;
  while (worst.undo(m)) {
  }
  while (worst.redo(m)) {
  }
  EXPECT_TRUE(m == newest);
}

// A step shares a counted part while its count stands, so the count must
// move with every way the part can change: a non-const access, an edit, an
// assignment (even from a copy with the same count), never a const read.
TEST(CountedParts, EveryWayToChangeAPartMovesItsCount) {
  Counted<std::vector<int>> cells(std::vector<int>{1, 2, 3});
  Counted<Directories> dirs;
  auto moved = [](auto& part, auto change) {
    uint64_t before = part.writes();
    change();
    return part.writes() != before;
  };
  const auto& read_only = cells;
  EXPECT_FALSE(moved(cells, [&] { EXPECT_EQ(read_only[1] + static_cast<int>(read_only.size()), 5); }));
  EXPECT_FALSE(moved(dirs, [&] { EXPECT_TRUE(dirs->program.empty()); }));
  EXPECT_TRUE(moved(cells, [&] { cells[0] = 9; }));
  EXPECT_TRUE(moved(cells, [&] { *cells.begin() = 8; }));
  EXPECT_TRUE(moved(cells, [&] { cells.edit().push_back(4); }));
  EXPECT_TRUE(moved(dirs, [&] { dirs.edit().program = "/tmp/"; }));
  Counted<std::vector<int>> copy = cells;  // the same count, the same cells
  copy[0] = 1;
  EXPECT_EQ(copy.writes(), cells.writes() + 1);
  EXPECT_TRUE(moved(cells, [&] { cells = copy; }));
  EXPECT_TRUE(cells == copy);
  EXPECT_TRUE(moved(dirs, [&] { dirs = Directories{}; }));
}

// A step's image of the stack and print state gives back every value and
// text, whether its texts lie in the image or, too long for it, on the heap;
// and it tells a state with one byte or one character changed from its own.
TEST(StepImage, EveryValueAndTextComesBackWhereverTheTextsLie) {
  const std::string long_text(40, 'Q');
  const struct {
    const char* name;
    std::string alpha, message, trace;
  } cases[] = {
      {"short texts", "AB", "", "+"},
      {"one text of sixteen characters", "ABCDEFGHIJKLMNOP", "", ""},
      {"the texts past the room inline", "ABCDEFGHIJKLMNO", "NONEXISTENT", long_text},
      {"every text empty", "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CalcState st;
    PrintState print;
    st.x = ValueCell::number(3.5);
    st.flags[flag::NUMERIC_INPUT] = 1;
    st.alpha = c.alpha;
    st.entry_text = "12";
    st.command_text = "STO 05";
    st.message_text = c.message;
    st.label_text = "ABCDEFGHIJKLMN";
    print.trace_function = c.trace;
    print.port = 2;
    StepImage image;
    image.take(st, print);
    EXPECT_TRUE(image.same_as(st, print));
    CalcState back;
    PrintState print_back;
    image.restore(back, print_back);
    EXPECT_TRUE(back == st);
    EXPECT_TRUE(print_back == print);
    CalcState flag_changed = st;
    flag_changed.flags[flag::COUNT - 1] = 1;
    EXPECT_FALSE(image.same_as(flag_changed, print));
    PrintState text_changed = print;
    text_changed.device_name = "LPT2";
    EXPECT_FALSE(image.same_as(st, text_changed));
    CalcState longer = st;
    longer.alpha += "Z";
    EXPECT_FALSE(image.same_as(longer, print));
  }
}

}  // namespace
}  // namespace korvane::testing
