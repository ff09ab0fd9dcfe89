// Number entry in the four bases, and CHS and EEX.
#include "calc/entry.h"

#include <cstdlib>
#include <span>
#include <string>

#include "calc/display.h"
#include "machine/face_keys.h"
#include "machine/function_binding.h"
#include "machine/host.h"
#include "machine/machine.h"
#include "machine/messages.h"
#include "machine/program_memory.h"
#include "machine/stack.h"
#include "names/tones.h"

namespace korvane {

// Collects keystrokes as text in c.st.entry_text and turns the finished text into X or, for
// decimal entry in PRGM mode, a program line. number_entry_key sorts each key: one that belongs to
// the number is added to the text, and another completes a pending entry and returns false, so
// that the caller can still act on it. Backspace is the exception and leaves the entry open for
// entry_backspace. Bases other than 10 branch off to their own digit and finishing code.
void show_entry(Machine& c, Host& host) { host.draw_entry(c.st.entry_text); }

namespace {

constexpr uint8_t EEX_KEY = 'p', CHS_KEY = 'o';
constexpr int BACKSPACE_KEY_INDEX = 17;

// The first character of an entry lifts the stack (when lift is enabled), so
// that the keyed number occupies X.
void start_entry(Machine& c, Host& host) {
  // Later keys of the same number return here, so the stack is lifted once per entry.
  if (c.st.entry_active) return;
  if (c.st.stack_lift) {
    lift_stack(c.st);
    host.show_stack_window();
  }
  c.st.stack_lift = false;
  c.st.entry_active = true;
  c.st.point_keyed = false;
  c.st.entry_text.clear();
}

void append_entry(Machine& c, Host& host, std::string_view s) {
  c.st.entry_text += s;
  c.st.flags[flag::NUMERIC_INPUT] = 1;
  show_entry(c, host);
}

// Answers -1 for a key that is no digit in this base: 'f' is 15 in base 16, while '8' is refused
// in base 8.
int base_digit(uint8_t key, int base) {
  int d = -1;
  if (key >= '0' && key <= '9') d = key - '0';
  else if (key >= 'a' && key <= 'f') d = key - 'a' + 10;
  return d >= 0 && d < base ? d : -1;
}

void finish_base_entry(Machine& c, Host& host) {
  // Each digit shifts the value one place: "1f" in base 16 gives 1, then 1 * 16 + 15 = 31.
  uint32_t v = 0;
  for (char ch : c.st.entry_text)
    v = v * static_cast<uint32_t>(c.st.base) + static_cast<uint32_t>(base_digit(static_cast<uint8_t>(ch), c.st.base));
  // Copied first, because clear_entry empties the text that the trace needs below.
  std::string keyed = c.st.entry_text;
  clear_entry(c, host);
  c.st.stack_lift = true;
  if (!c.flag(flag::PRGM)) {
    c.print_state.trace_input = keyed;
    set_x(c.st, static_cast<double>(v));
    host.show_x();
  }
}

bool base_entry_key(Machine& c, Host& host, uint8_t key) {
  if (base_digit(key, c.st.base) < 0) {
    if (c.st.entry_active && key != 0x08) finish_base_entry(c, host);
    return false;
  }
  start_entry(c, host);
  // A fresh entry was just emptied by start_entry, so only a number already being keyed can be
  // full here.
  if (c.st.entry_text.size() >= CalcState::ENTRY_MAX) {
    // A 27th digit abandons the entry and drops the stack again.
    clear_entry(c, host);
    drop_stack(c.st);
    c.st.stack_lift = true;
    show_message(c, host, MSG_OUT_OF_RANGE);
    return true;
  }
  append_entry(c, host, std::string(1, static_cast<char>(key)));
  return true;
}

// In USER mode the point and EEX keys key numbers only while they keep their
// assignments "." and "EEX".
bool user_key_keys_number(Machine& c, Host&, uint8_t key) {
  // The user key table holds the point key under ','. A key without a row there still keys
  // numbers.
  int index = find_user_key(c.user_keys, key == '.' ? ',' : key);
  if (index < 0) return true;
  return c.user_keys[index].name == (key == '.' ? "." : "EEX");
}

}  // namespace

// Leaves stack_lift alone, so each caller decides whether the next number pushes X up.
void clear_entry(Machine& c, Host&) {
  c.st.entry_text.clear();
  c.st.entry_active = false;
  c.st.point_keyed = false;
}

// The value of a keyed decimal text.
static double entry_value(const char* text) { return std::strtod(text, nullptr); }

// Changes nothing. USER mode is ruled out as a whole, digits included; the remaining key tests
// mirror those in number_entry_key and must stay in step with them.
bool keys_decimal_entry(const Machine& c, uint8_t key) {
  if (c.st.base != 10 || c.flag(flag::USER_MODE)) return false;
  bool chs = key == CHS_KEY && c.st.entry_active && !c.st.entry_text.empty();
  return (key >= '0' && key <= '9') || key == '.' || key == EEX_KEY || chs;
}

bool number_entry_key(Machine& c, Host& host, uint8_t key) {
  if (c.st.base != 10) return base_entry_key(c, host, key);
  bool digit = key >= '0' && key <= '9';
  bool point = key == '.';
  bool eex = key == EEX_KEY;
  // CHS belongs to the number only once something has been keyed; before that it is left to the
  // caller.
  bool chs = key == CHS_KEY && c.st.entry_active && !c.st.entry_text.empty();
  if (!digit && !point && !eex && !chs) {
    // Backspace edits the entry; every other key completes it first.
    if (c.st.entry_active && key != 0x08) finish_entry(c, host);
    return false;
  }
  // A reassigned key is not part of the number, so the pending entry is completed before the
  // caller handles the key.
  if ((point || eex) && c.flag(flag::USER_MODE) && !user_key_keys_number(c, host, key)) {
    if (c.st.entry_active) finish_entry(c, host);
    return false;
  }
  // Unlike base entry, a full decimal entry is kept and the key is swallowed with a tone. This
  // comes before the CHS branch because a sign also takes up a character.
  if (c.st.entry_active && c.st.entry_text.size() >= CalcState::ENTRY_MAX) {
    error_tone(host);
    return true;
  }
  if (chs) {
    std::string& t = c.st.entry_text;
    // With an exponent present, CHS works on its sign: "12E5" becomes "12E-5", and the next CHS
    // turns it back.
    auto e = t.find('E');
    if (e != std::string::npos) {
      if (e + 1 < t.size() && t[e + 1] == '-') t.erase(e + 1, 1);
      else t.insert(e + 1, 1, '-');
    } else if (t[0] != '-') {
      t.insert(t.begin(), '-');
    }
    show_entry(c, host);
    return true;
  }
  if (point) {
    // A second point is consumed without effect, so the caller does not see it as an unused key.
    if (c.st.entry_active && c.st.point_keyed) return true;
    start_entry(c, host);
    c.st.point_keyed = true;
    append_entry(c, host, ".");
    return true;
  }
  if (eex) {
    if (c.st.entry_active) {
      if (c.st.entry_text.find('E') != std::string::npos) return true;
      append_entry(c, host, "E");
      return true;
    }
    start_entry(c, host);
    // EEX alone begins with a mantissa of 1, so that EEX 5 reads as 1E5.
    append_entry(c, host, "1E");
    return true;
  }
  start_entry(c, host);
  append_entry(c, host, std::string(1, static_cast<char>(key)));
  return true;
}

void finish_entry(Machine& c, Host& host) {
  if (!c.st.entry_active) return;
  if (c.st.base != 10) return finish_base_entry(c, host);
  std::string text = c.st.entry_text;
  auto e = text.find('E');
  if (e != std::string::npos) {
    // Index of the first exponent digit, past a minus sign if there is one. An exponent of more
    // than three digits is cut to three: "1E1234" becomes "1E123", while "5E-3000" is cut to
    // "5E-300" and then replaced by "0.0" because its first digit is above 2.
    size_t digits = e + 1;
    if (digits < text.size() && text[digits] == '-') ++digits;
    if (text.size() - digits > 3) {
      text.resize(digits + 3);
      if (text[digits] > '2') text = "0.0";
    }
  }
  clear_entry(c, host);
  c.st.stack_lift = true;
  // In PRGM mode the number is stored as keyed text, and X keeps its value.
  if (c.flag(flag::PRGM)) {
    record_line(c, host, 'N', text);
    return;
  }
  c.st.last_entry_text = c.print_state.trace_input = text;
  // strtod stops at an incomplete exponent, so "12E" gives 12.
  set_x(c.st, entry_value(text.c_str()));
  c.st.stack_lift = true;
  host.show_x();
}

void record_line(Machine& c, Host& host, char kind, std::string_view text) {
  if (insert_keyed_line(c.program, c.st, c.settings.append_after, kind, text) == LineEdit::Refused) {
    refusal_tone(host);
  }
}

void delete_line_with_question(Machine& c, Host& host) {
  // Answering no ends the test early, so the tone sounds only for a deletion that was refused.
  if (host.confirm_box("DELETE LINE? (Y/N)") && !delete_current_line(c.program, c.st)) refusal_tone(host);
}

void entry_backspace(Machine& c, Host& host) {
  // With two or more characters Backspace only shortens the entry. With one or none it goes on to
  // act on X or the program.
  size_t n = c.st.entry_active ? c.st.entry_text.size() : 0;
  if (n > 1) {
    // Taking the point away lets it be keyed again.
    if (c.st.entry_text.back() == '.') c.st.point_keyed = false;
    c.st.entry_text.pop_back();
    show_entry(c, host);
    host.mark_key_pressed(BACKSPACE_KEY_INDEX);
    return;
  }
  bool shifted = c.flag(flag::SHIFT);
  if (!c.flag(flag::PRGM)) {
    c.st.x = ValueCell::number(0);
    c.st.last_touched = 'x';
    c.st.flags[flag::X_CHANGED] = 1;
    // Lift stays off so that the next number replaces this zero instead of pushing it up the
    // stack.
    c.st.stack_lift = false;
  } else if (shifted) {
    record_line(c, host, 'S', "CLX");
  } else {
    delete_line_with_question(c, host);
  }
  clear_entry(c, host);
  host.show_register_window(-1);
  host.show_x();
  host.write_prompt_text(std::string(26, ' '));
  if (shifted) host.set_keyboard_mode(unshifted(c.st.keyboard_mode));
}

// Negates a finished X; the sign of a number still being keyed is changed in number_entry_key.
static void CHS(Machine& c, Host& host) {
  if (!require_number_x(c, host)) return;
  double v = -c.st.x.value();
  set_x(c.st, v);
  c.st.stack_lift = true;
}

// Does nothing outside USER mode, where number_entry_key takes the EEX key itself. An entry gets
// at most one E.
static void EEX(Machine& c, Host& host) {
  if (!c.flag(flag::USER_MODE)) return;
  if (c.st.entry_active) {
    if (c.st.entry_text.find('E') == std::string::npos) append_entry(c, host, "E");
  } else {
    start_entry(c, host);
    append_entry(c, host, "1E");
  }
}

// This family's rows of the function table.
namespace {
constexpr FunctionBinding ROWS[] = {
    {"CHS", CHS},
    {"EEX", EEX},
};
}  // namespace

std::span<const FunctionBinding> entry_functions() { return ROWS; }

}  // namespace korvane
