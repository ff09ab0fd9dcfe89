// The conversion dialog and the conversion program lines.
#include "catalogs/conversion.h"

#include <cctype>
#include <charconv>
#include <string>
#include <vector>

#include "calc/entry.h"
#include "machine/host.h"
#include "machine/machine.h"
#include "machine/messages.h"
#include "machine/program_memory.h"
#include "machine/run_state.h"
#include "machine/stack.h"
#include "storage/conversion_table.h"

namespace korvane {
namespace {

constexpr PromptRecord FROM_PROMPT{0, 2, PromptKind::Register, "Convert From __"};
constexpr PromptRecord TO_PROMPT{0, 2, PromptKind::Register, "Convert To __"};

std::string_view next_word(std::string_view& rest) {
  size_t start = rest.find_first_not_of(" \t");
  if (start == std::string_view::npos) start = rest.size();
  size_t end = rest.find_first_of(" \t", start);
  if (end == std::string_view::npos) end = rest.size();
  std::string_view word = rest.substr(start, end - start);
  rest.remove_prefix(end);
  return word;
}

int integer_value(std::string_view word) {
  int value = 0;
  if (!word.empty() && word.front() == '+') word.remove_prefix(1);
  std::from_chars(word.data(), word.data() + word.size(), value);
  return value;
}

// X times the factor from one unit to the other; an alpha X stays as it is.
void convert_x(Machine& c, Host& host, int from, int to) {
  if (!c.st.x.is_number()) return show_message(c, host, MSG_ALPHA_DATA);
  set_x(c.st, c.conversion->factor(from, to) * c.st.x.value());
}

// The text of the unit just asked for, as its program line holds it: the
// number in decimal, or IND and the register.
std::string unit_text(const Machine& c, const PromptRecord& prompt) {
  if (!c.st.indirect) return std::to_string(c.st.argument);
  std::string_view head = prompt.text.substr(0, prompt.text.find('_'));
  std::string_view text = c.st.command_text;
  return std::string(text.substr(std::min(text.size(), head.size())));
}

struct Unit {
  int number = 0;    // 0 when it is only known at run time (IND in program entry mode)
  std::string text;  // as the program line holds it
};

enum class Asked { Cancelled, Unit, Refused };

// Asks for a unit number: two digits, or IND and a register.
Asked ask_unit(Machine& c, Host& host, const PromptRecord& prompt, Unit& unit) {
  if (!host.ask_register_argument(prompt)) return Asked::Cancelled;
  bool indirect = c.st.indirect;
  bool stack = c.st.stack_argument;
  unit.text = unit_text(c, prompt);
  c.st.indirect = c.st.stack_argument = false;
  if (stack && !indirect) {
    show_message(c, host, MSG_OUT_OF_RANGE);
    return Asked::Refused;
  }
  // A program line with IND finds its unit when it runs.
  if (indirect && c.flag(flag::PRGM)) return Asked::Unit;
  std::optional<int> n = unit_number(c, host, unit.text);
  if (!n) return Asked::Refused;
  if (!c.conversion->has_unit(*n)) {
    show_message(c, host, MSG_OUT_OF_RANGE);
    return Asked::Refused;
  }
  unit.number = *n;
  return Asked::Unit;
}

void finish_dialog(Machine& c, Host& host) {
  host.restore_face();
  c.st.flags[flag::WINDOW_OPEN] = 0;
  host.show_stack_window();
}

}  // namespace

std::optional<int> unit_number(Machine& c, Host& host, std::string_view text) {
  std::string_view rest = text;
  std::string_view word = next_word(rest);
  if (word != "IND") return integer_value(word);
  word = next_word(rest);
  const ValueCell* cell = nullptr;
  if (word == "STK") {
    std::string_view letter = next_word(rest);
    if (!letter.empty())
      cell = stack_cell(c.st, static_cast<char>(std::tolower(static_cast<unsigned char>(letter[0]))));
  } else if (!word.empty() && std::isdigit(static_cast<unsigned char>(word[0]))) {
    int n = integer_value(word);
    if (n >= 0 && n < c.st.size && n < static_cast<int>(c.registers.size()))
      cell = &c.registers[static_cast<size_t>(n)];
  }
  if (!cell) {
    show_message(c, host, MSG_NONEXISTENT);
    return std::nullopt;
  }
  if (!cell->is_number()) {
    show_message(c, host, MSG_ALPHA_DATA);
    return std::nullopt;
  }
  double v = integer_part(cell->value());
  // Any number past the nine units is simply out of range.
  return v < -1000 || v > 1000 ? 0 : static_cast<int>(v);
}

void run_conversion_dialog(Machine& c, Host& host) {
  c.st.indirect = false;
  c.st.argument = 0;
  c.st.stack_lift = true;
  c.st.flags[flag::WINDOW_OPEN] = 1;
  if (!load_conversion_table(c, host)) {
    show_message(c, host, MSG_CONVERSION_TABLE_ERROR);
    return finish_dialog(c, host);
  }
  const std::string table_name = c.st.label_text;
  std::vector<std::string> units;
  for (int i = 1; i <= c.conversion->count; ++i) {
    units.push_back(std::to_string(i) + ". " + c.conversion->names[static_cast<size_t>(i - 1)]);
  }
  host.show_face_list(units);
  for (;;) {
    Unit from, to;
    if (ask_unit(c, host, FROM_PROMPT, from) != Asked::Unit) break;
    Asked asked = ask_unit(c, host, TO_PROMPT, to);
    if (asked == Asked::Cancelled) continue;  // back to "Convert From __"
    if (asked == Asked::Refused) break;
    if (c.flag(flag::PRGM)) {
      record_line(c, host, line_kind::CONVERSION, table_name);
      record_line(c, host, line_kind::CONVERT_FROM, from.text);
      record_line(c, host, line_kind::CONVERT_TO, to.text);
    } else {
      convert_x(c, host, from.number, to.number);
    }
    break;
  }
  host.clear_prompt_line();
  finish_dialog(c, host);
}

void run_conversion_line(Machine& c, Host& host, char kind, std::string_view text) {
  c.st.stack_lift = true;
  // A message already shown (by the unit's register) is 0 here.
  auto halt = [&c, &host](int message) {
    if (message) show_message(c, host, message);
    c.st.flags[flag::HALT] = 1;
    c.run_state.convert_from = 0;
  };
  if (kind == line_kind::CONVERSION) {
    // A missing table says "NONEXISTENT! " first, as the dialog does; that
    // message moved the pointer back, and both messages name this line.
    c.st.label_text = text;
    int line = c.st.current_line;
    if (load_conversion_table(c, host)) return;
    go_to_line(c.program, c.st, line);
    halt(MSG_CONVERSION_TABLE_ERROR);
    return;
  }
  std::optional<int> n = unit_number(c, host, text);
  if (!n) return halt(0);
  if (!c.conversion->has_unit(*n)) return halt(MSG_OUT_OF_RANGE);
  if (kind == line_kind::CONVERT_FROM) {
    c.run_state.convert_from = *n;
    return;
  }
  // A 'D' line without a valid 'F' line before it has no unit to convert from.
  if (!c.conversion->has_unit(c.run_state.convert_from)) return halt(MSG_OUT_OF_RANGE);
  convert_x(c, host, c.run_state.convert_from, *n);
}

}  // namespace korvane
