// The ALPHA register functions, VIEW, AVIEW, BEEP and TONE.
#include "calc/functions_alpha.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>

#include "app/alpha_keying.h"
#include "calc/arguments.h"
#include "app/calculator.h"
#include "calc/display.h"
#include "machine/function_binding.h"
#include "machine/messages.h"
#include "machine/stack.h"
#include "names/tones.h"
#include "printing/printer.h"
#include "screen/face.h"

namespace korvane {
namespace {

constexpr std::array<int, 10> TONE_TABLE = {175, 197, 225, 263, 315, 394, 525, 629, 788, 1051};
constexpr std::array<int, 4> BEEP_TONES = {525, 394, 788, 629};
constexpr int TONE_TICKS = 6;
constexpr size_t ASTO_CHARACTERS = 6;
constexpr int RS_NOTICE_COL = 51;

void sound(Calculator& c, int frequency) {
  if (c.flag(flag::AUDIO)) c.console.tone(frequency, TONE_TICKS);
}

// The text of a cell as VIEW shows it: alpha text, or the number in the
// display format without grouping.
std::string view_text(const Calculator& c, const ValueCell& cell) {
  if (cell.is_alpha()) return cell.text();
  FormatMarks marks = format_marks(c.st);
  return format_number(cell.value(), c.st.display_digits, display_format(c.st), {marks.point_is_dot, false});
}

}  // namespace

// Shows a view (a register or ALPHA) in the display line until the next key;
// with printing enabled it is printed, or a running program halts without a printer.
static void show_view(Calculator& c, std::string_view text) {
  show_alpha_display(c, text);
  if (c.flag(flag::PRINT_ENABLE)) {
    // A print file counts as a printer that is present.
    if (printer_ready(c)) {
      c.st.message_text = std::string(text);
      c.print.trace_result = c.st.message_text;
      print_trace_line(c);  // at once: a program may VIEW many values
    } else {
      c.st.flags[flag::HALT] = 1;
      c.screen.write_text(PROMPT_ROW, RS_NOTICE_COL, "Press R/S to continue!");
      c.st.flags[flag::MESSAGE_SHOWN] = 1;
    }
  }
  c.st.flags[flag::SKIP_SHOW_X] = 1;
}

static void VIEW(Calculator& c) {
  with_argument_cell(c, [&](ValueCell& target) {
    touch_register(c, &target);
    show_view(c, view_text(c, target));
  });
}

static void AVIEW(Calculator& c) {
  c.st.stack_lift = true;
  show_view(c, c.st.alpha);
}

static void ASTO(Calculator& c) {
  with_argument_cell(c, [&](ValueCell& target) {
    target = ValueCell::alpha(std::string_view(c.st.alpha).substr(0, ASTO_CHARACTERS));
    if (char letter = stack_letter_of(c.st, &target)) c.st.last_touched = letter;
    touch_register(c, &target);
  });
}

static void ARCL(Calculator& c) {
  with_argument_cell(c, [&](ValueCell& target) {
    std::string text = target.is_alpha() ? target.text() : format_in_display(c.st, target.value());
    if (target.is_number() && c.flag(flag::GROUPING)) group_digits(text, format_marks(c.st));
    append_to_alpha(c, text);
    touch_register(c, &target);
  });
}

static void CLA(Calculator& c) {
  c.st.alpha.clear();
  c.st.stack_lift = true;
}

static void AON(Calculator& c) {
  set_keyboard_mode(c, KeyboardMode::Alpha);
  c.st.stack_lift = true;
}

static void AOFF(Calculator& c) {
  set_keyboard_mode(c, c.st.base_mode);
  c.st.stack_lift = true;
}

static void ASHF(Calculator& c) {
  c.st.alpha.erase(0, std::min(ASTO_CHARACTERS, c.st.alpha.size()));
  c.st.stack_lift = true;
}

static void CLD(Calculator& c) {
  c.st.stack_lift = true;
  c.st.flags[flag::SKIP_SHOW_X] = 0;
  if (c.flag(flag::ALPHA_MODE)) show_alpha_display(c, c.st.alpha);
  else show_x(c);
}

static void BEEP(Calculator& c) {
  c.st.stack_lift = true;
  for (int f : BEEP_TONES) sound(c, f);
}

static void TONE(Calculator& c) {
  double n = c.st.argument;
  bool known = true;
  if (c.st.indirect) {
    const ValueCell* cell = argument_cell(c);
    if (!cell) known = false;
    else if (cell->is_alpha()) {
      show_message(c, MSG_ALPHA_DATA);
      known = false;
    } else {
      n = integer_part(cell->value());
    }
  } else if (c.st.stack_argument) {
    n = 0;
  }
  finish_argument(c.st);
  // A tone number outside the table plays nothing.
  if (known && n >= 0 && n < static_cast<double>(TONE_TABLE.size())) sound(c, TONE_TABLE[static_cast<size_t>(n)]);
}

// This family's rows of the function table.
namespace {
constexpr FunctionBinding ROWS[] = {
    {"AOFF", AOFF}, {"AON", AON}, {"ARCL", ARCL}, {"ASHF", ASHF}, {"ASTO", ASTO}, {"AVIEW", AVIEW},
    {"BEEP", BEEP}, {"CLA", CLA}, {"CLD", CLD}, {"TONE", TONE}, {"VIEW", VIEW},
};
}  // namespace

std::span<const FunctionBinding> alpha_functions() { return ROWS; }

}  // namespace korvane
