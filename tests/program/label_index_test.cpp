// The label index against a walk over the lines: through random edits,
// resets, copies and moves of the current line, every jump lands where a
// search line by line from the current line, then from the top, lands.
#include "machine/label_index.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "machine/machine.h"
#include "machine/program_memory.h"
#include "program/runner.h"

namespace korvane::testing {
namespace {

// The search as the lines give it: from the current line to the line before
// the last, then from the top; the number found, 0 for none.
int walked_label(const ProgramMemory& pm, const CalcState& st, std::string_view name) {
  auto walk = [&](const ProgramLine* line, int number) {
    for (; line != &pm.sentinel && line != pm.last(); line = line->next, ++number) {
      if ((line->kind == line_kind::GLOBAL_LABEL || line->kind == line_kind::LOCAL_LABEL) && line->text_view() == name)
        return number;
    }
    return 0;
  };
  int found = walk(pm.current, st.current_line);
  return found ? found : walk(pm.first(), 1);
}

TEST(LabelIndexTest, JumpsLandWhereTheWalkLandsThroughEveryEdit) {
  std::mt19937 random(27);
  auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  static constexpr const char* NAMES[] = {"01", "02", "A", "b", "MAIN"};
  Machine m;
  Machine saved;
  int jumps = 0;
  for (int step = 0; step < 20000; ++step) {
    ProgramMemory& pm = m.program;
    CalcState& st = m.st;
    int action = below(100);
    if (action < 2) {
      reset_program_memory(pm, st);  // a load or a CLP starts from here
    } else if (action < 4) {
      saved = m;  // a copy keeps the lines, the index follows them
    } else if (action < 6) {
      m = saved;
    } else if (action < 40 || pm.count < 3) {
      char kind = below(3) == 0 ? line_kind::FUNCTION : below(2) ? line_kind::LOCAL_LABEL : line_kind::GLOBAL_LABEL;
      std::string text = kind == line_kind::FUNCTION ? "SIN" : NAMES[below(5)];
      if (pm.count < 2) append_program_line(pm, st, text, kind);
      else insert_keyed_line(pm, st, below(2), kind, text);
    } else if (action < 55) {
      delete_current_line(pm, st);
    } else if (action < 75) {
      go_to_line(pm, st, below(pm.count + 2));
    } else {
      const char* name = NAMES[below(5)];
      int expected = walked_label(pm, st, name);
      int before = st.current_line;
      ASSERT_EQ(find_local_label(pm, st, name), expected != 0) << "step " << step;
      ASSERT_EQ(st.current_line, expected ? expected : before) << "step " << step;
      ASSERT_EQ(pm.line_number_of(pm.current), expected ? expected : (pm.current == &pm.sentinel ? 0 : before));
      jumps += expected != 0;
    }
  }
  EXPECT_GT(jumps, 1000);  // the script did jump
}

TEST(LabelIndexTest, ACopyJumpsIntoItsOwnLines) {
  Machine m;
  for (const char* text : {"MAIN", "01", "END"})
    append_program_line(m.program, m.st, text, text[0] == '0' ? 'M' : text[0] == 'E' ? 'S' : 'L');
  go_to_line(m.program, m.st, 1);
  ASSERT_TRUE(find_local_label(m.program, m.st, "01"));
  Machine copy = m;
  go_to_line(copy.program, copy.st, 1);
  ASSERT_TRUE(find_local_label(copy.program, copy.st, "01"));
  EXPECT_EQ(copy.program.current, copy.program.first()->next);
  EXPECT_TRUE(copy == m);
}

}  // namespace
}  // namespace korvane::testing
