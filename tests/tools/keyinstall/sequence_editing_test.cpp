// The keys of sequence entry in command and literal mode.
#include "tools/keyinstall/sequence_editing.h"

#include <gtest/gtest.h>

namespace korvane::keyinstall {
namespace {

// Drives sequence entry by feeding keys one at a time to apply_entry_key, which edits the sequence
// in place and returns a step. Each case gives the starting sequence, the keys and the mode, and
// states the sequence and step expected at the end. Command mode gives some keys an editing role,
// while literal mode stores those same keys.
constexpr PcKey F1 = {0, 59}, F2 = {0, 60};

struct EntryCase {
  const char* what;
  KeySequence start;
  std::vector<PcKey> keys;
  bool literal;
  KeySequence result;
  EntryStep last_step;
};

PcKey ch(uint8_t c) { return char_key(c); }

class EntryTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(EntryTest, LeavesTheSequence) {
  const EntryCase& c = GetParam();
  KeySequence keys = c.start;
  EntryStep step = EntryStep::Continue;
  // Each step overwrites the one before, so a case checks only the step of its final key. The
  // unedited c.start goes in every time because R has to bring it back after any edits.
  for (PcKey key : c.keys) step = apply_entry_key(keys, key, c.literal, c.start);
  EXPECT_EQ(keys, c.result);
  EXPECT_EQ(step, c.last_step);
}

const KeySequence CTRL_S = {19};

INSTANTIATE_TEST_SUITE_P(
    Keys, EntryTest,
    ::testing::Values(
        EntryCase{"extended keys add two bytes", {}, {F1, F2}, false, {0, 59, 0, 60}, EntryStep::Continue},
        EntryCase{
            "controls and digits are stored", {}, {ch(11), ch('7'), ch(9)}, false, {11, '7', 9}, EntryStep::Continue},
        EntryCase{"other printables are ignored",
                  {},
                  {ch('a'), ch('Z'), ch(' '), ch('~'), ch(0xB0)},
                  false,
                  {},
                  EntryStep::Continue},
        EntryCase{"DEL is stored", {}, {ch(127)}, false, {127}, EntryStep::Continue},
        EntryCase{"backspace takes an extended key whole", {}, {ch(11), F1, ch(8)}, false, {11}, EntryStep::Continue},
        EntryCase{"backspace on empty", {}, {ch(8)}, false, {}, EntryStep::Continue},
        EntryCase{"C clears in either case", CTRL_S, {ch('c')}, false, {}, EntryStep::Continue},
        EntryCase{"R restores", CTRL_S, {ch('C'), F1, ch('r')}, false, CTRL_S, EntryStep::Continue},
        EntryCase{"Enter accepts", CTRL_S, {F1, ch(13)}, false, {19, 0, 59}, EntryStep::Accept},
        EntryCase{"Escape keeps what was typed", CTRL_S, {F1, ch(27)}, false, {19, 0, 59}, EntryStep::Escape},
        EntryCase{"six bytes at most",
                  {},
                  {ch(1), ch(2), ch(3), ch(4), ch(5), ch(6), ch(7)},
                  false,
                  {1, 2, 3, 4, 5, 6},
                  EntryStep::Continue},
        EntryCase{"an extended key needs two free bytes",
                  {1, 2, 3, 4, 5},
                  {F1, ch(6)},
                  false,
                  {1, 2, 3, 4, 5, 6},
                  EntryStep::Continue},
        EntryCase{"literal stores C, R and letters as typed",
                  {},
                  {ch('C'), ch('r'), ch('x')},
                  true,
                  {'C', 'r', 'x'},
                  EntryStep::Continue},
        EntryCase{"literal stores Enter, Escape and Backspace",
                  {},
                  {ch(13), ch(27), ch(8), F1},
                  true,
                  {13, 27, 8, 0, 59},
                  EntryStep::Continue}),
    [](const ::testing::TestParamInfo<EntryCase>& info) {
      std::string name = info.param.what;
      for (char& c : name) {
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

}  // namespace
}  // namespace korvane::keyinstall
