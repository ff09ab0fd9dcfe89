// The ALPHA register functions, VIEW, AVIEW, BEEP and TONE.
#include "calc/functions_alpha.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>

#include "calc/arguments.h"
#include "calc/display.h"
#include "machine/function_binding.h"
#include "machine/host.h"
#include "machine/machine.h"
#include "machine/messages.h"
#include "machine/stack.h"
#include "names/tones.h"

namespace korvane {
namespace {

constexpr std::array<int, 10> TONE_TABLE = {175, 197, 225, 263, 315, 394, 525, 629, 788, 1051};
constexpr std::array<int, 4> BEEP_TONES = {525, 394, 788, 629};
constexpr int TONE_TICKS = 6;
constexpr size_t ASTO_CHARACTERS = 6;

void sound(Machine& c, Host& host, int frequency) {
  if (c.flag(flag::AUDIO)) host.tone(frequency, TONE_TICKS);
}

// The text of a cell as VIEW shows it: alpha text, or the number in the
// display format without grouping.
std::string view_text(const Machine& c, const ValueCell& cell) {
  if (cell.is_alpha()) return cell.text();
  FormatMarks marks = format_marks(c.st);
  return format_number(cell.value(), c.st.display_digits, display_format(c.st), {marks.point_is_dot, false});
}

}  // namespace

// Shows a view (a register or ALPHA) in the display line until the next key;
// with printing enabled it is printed, or a running program halts without a printer.
static void show_view(Machine& c, Host& host, std::string_view text) {
  host.show_alpha_display(text);
  if (c.flag(flag::PRINT_ENABLE)) {
    // A print file counts as a printer that is present.
    if (host.printer_ready()) {
      c.st.message_text = std::string(text);
      c.print_state.trace_result = c.st.message_text;
      host.print_trace_line();  // at once: a program may VIEW many values
    } else {
      c.st.flags[flag::HALT] = 1;
      host.write_prompt_text("Press R/S to continue!");
      c.st.flags[flag::MESSAGE_SHOWN] = 1;
    }
  }
  c.st.flags[flag::SKIP_SHOW_X] = 1;
}

static void VIEW(Machine& c, Host& host) {
  with_argument_cell(c, host, [&](ValueCell& target) {
    touch_register(c, host, &target);
    show_view(c, host, view_text(c, target));
  });
}

static void AVIEW(Machine& c, Host& host) {
  c.st.stack_lift = true;
  show_view(c, host, c.st.alpha);
}

static void ASTO(Machine& c, Host& host) {
  with_argument_cell(c, host, [&](ValueCell& target) {
    target = ValueCell::alpha(std::string_view(c.st.alpha).substr(0, ASTO_CHARACTERS));
    if (char letter = stack_letter_of(c.st, &target)) c.st.last_touched = letter;
    touch_register(c, host, &target);
  });
}

static void ARCL(Machine& c, Host& host) {
  with_argument_cell(c, host, [&](ValueCell& target) {
    std::string text = target.is_alpha() ? target.text() : format_in_display(c.st, target.value());
    if (target.is_number() && c.flag(flag::GROUPING)) group_digits(text, format_marks(c.st));
    append_to_alpha(c, host, text);
    touch_register(c, host, &target);
  });
}

static void CLA(Machine& c, Host&) {
  c.st.alpha.clear();
  c.st.stack_lift = true;
}

static void AON(Machine& c, Host& host) {
  host.set_keyboard_mode(KeyboardMode::Alpha);
  c.st.stack_lift = true;
}

static void AOFF(Machine& c, Host& host) {
  host.set_keyboard_mode(c.st.base_mode);
  c.st.stack_lift = true;
}

static void ASHF(Machine& c, Host&) {
  c.st.alpha.erase(0, std::min(ASTO_CHARACTERS, c.st.alpha.size()));
  c.st.stack_lift = true;
}

static void CLD(Machine& c, Host& host) {
  c.st.stack_lift = true;
  c.st.flags[flag::SKIP_SHOW_X] = 0;
  if (c.flag(flag::ALPHA_MODE)) host.show_alpha_display(c.st.alpha);
  else host.show_x();
}

static void BEEP(Machine& c, Host& host) {
  c.st.stack_lift = true;
  for (int f : BEEP_TONES) sound(c, host, f);
}

static void TONE(Machine& c, Host& host) {
  double n = c.st.argument;
  bool known = true;
  if (c.st.indirect) {
    const ValueCell* cell = argument_cell(c, host);
    if (!cell) known = false;
    else if (cell->is_alpha()) {
      show_message(c, host, MSG_ALPHA_DATA);
      known = false;
    } else {
      n = integer_part(cell->value());
    }
  } else if (c.st.stack_argument) {
    n = 0;
  }
  finish_argument(c.st);
  // A tone number outside the table plays nothing.
  if (known && n >= 0 && n < static_cast<double>(TONE_TABLE.size())) sound(c, host, TONE_TABLE[static_cast<size_t>(n)]);
}

void append_to_alpha(Machine& c, Host& host, std::string_view text) {
  std::string joined = c.st.alpha;
  joined += text;
  if (joined.size() > CalcState::ALPHA_MAX) {
    error_tone(host);
    joined.erase(0, joined.size() - CalcState::ALPHA_MAX);
  }
  c.st.alpha = joined;
}

// This family's rows of the function table.
namespace {
constexpr FunctionBinding ROWS[] = {
    {"AOFF", AOFF}, {"AON", AON}, {"ARCL", ARCL}, {"ASHF", ASHF}, {"ASTO", ASTO}, {"AVIEW", AVIEW},
    {"BEEP", BEEP}, {"CLA", CLA}, {"CLD", CLD},   {"TONE", TONE}, {"VIEW", VIEW},
};
}  // namespace

std::span<const FunctionBinding> alpha_functions() { return ROWS; }

}  // namespace korvane
