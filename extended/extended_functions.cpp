// The extended functions: ALPHA as text and codes, register and flag odds and
// ends, the user keys by number, the keyboard, the simulated I/O ports, DWELL
// and READSUB. EXEC and ZENTO are files/outside_commands.cpp.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "calc/functions_alpha.h"
#include "calc/functions_user_keys.h"
#include "machine/face_keys.h"
#include "machine/faults.h"
#include "machine/function_binding.h"
#include "machine/host.h"
#include "machine/key_codes.h"
#include "machine/machine.h"
#include "machine/messages.h"
#include "machine/program_memory.h"
#include "machine/stack.h"
#include "machine/user_keys.h"
#include "memory/memory_sets.h"
#include "names/clock.h"
#include "printing/printer.h"
#include "program/runner.h"
#include "storage/program_file.h"

namespace korvane {
namespace {

// ---- Helpers

// The low bits of the integer part of v, as a two's-complement integer would
// hold them (-191 has the low byte 65); exact for any finite v.
unsigned low_bits(double v, double modulus) {
  double r = std::fmod(integer_part(v), modulus);
  if (r < 0) r += modulus;
  return static_cast<unsigned>(r);
}
unsigned low_byte(double v) { return low_bits(v, 256.0); }

// The result rule "push": the stack lifts when lift is enabled now, then
// LAST X := X and X := v.
void push_result(Machine& c, Host&, double v) {
  check_finite(v);
  lift_stack(c.st);
  result_one(c.st, v);
}

// X as a number for the functions that take one: message 1 for alpha data.
bool number_in_x(Machine& c, Host& host, double& v) {
  if (!require_number_x(c, host)) return false;
  v = c.st.x.value();
  return true;
}

// The decimal number at the start of text: digits, an optional '.' with
// digits, an optional exponent (E or e, a sign, digits). Nothing else is
// read (no sign, no hexadecimal, no "inf"), so every text gives a number or
// none. Overflow gives an infinity, which the stack primitives refuse.
bool scan_decimal(std::string_view text, double& value) {
  size_t i = 0, digits = 0;
  auto is_digit = [&](size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
  while (is_digit(i)) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (is_digit(i)) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    size_t k = i + 1;
    if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
    if (is_digit(k)) {
      while (is_digit(k)) ++k;
      i = k;
    }
  }
  value = std::strtod(std::string(text.substr(0, i)).c_str(), nullptr);
  return true;
}

// ---- ALPHA

void ALENG(Machine& c, Host& host) { push_result(c, host, static_cast<double>(c.st.alpha.size())); }

// The number from ALPHA's first digit on; no digit gives 0. Flag 22 is set
// either way, as by number entry.
void ANUM(Machine& c, Host& host) {
  const std::string& a = c.st.alpha;
  size_t first = a.find_first_of("0123456789");
  double v = 0;
  if (first != std::string::npos) scan_decimal(std::string_view(a).substr(first), v);
  check_finite(v);
  set_flag(c, host, flag::NUMERIC_INPUT, true);
  push_result(c, host, v);
}

// ALPHA read as atof reads a text: leading blanks, a sign, the number; 0 when
// there is none.
void ATOF(Machine& c, Host&) {
  std::string_view a = c.st.alpha;
  size_t i = a.find_first_not_of(" \t");
  if (i == std::string_view::npos) i = a.size();
  double sign = 1;
  if (i < a.size() && (a[i] == '+' || a[i] == '-')) sign = a[i++] == '-' ? -1 : 1;
  double v = 0;
  scan_decimal(a.substr(i), v);
  result_one(c.st, sign * v);
}

void ATOX(Machine& c, Host& host) {
  std::string& a = c.st.alpha;
  double code = a.empty() ? 0 : static_cast<uint8_t>(a[0]);
  push_result(c, host, code);
  if (!a.empty()) a.erase(0, 1);
}

// Appends the character of a code; code 0 appends nothing (ALPHA holds no NUL).
void append_code(Machine& c, Host& host, unsigned code) {
  if (code != 0) append_to_alpha(c, host, std::string(1, static_cast<char>(code)));
}

void XTOA(Machine& c, Host& host) {
  c.st.stack_lift = true;
  if (c.st.x.is_alpha()) return append_to_alpha(c, host, c.st.x.text());
  append_code(c, host, low_byte(std::fabs(c.st.x.value())));
}

void ACCBYTE(Machine& c, Host& host) {
  c.st.stack_lift = true;
  double x;
  if (number_in_x(c, host, x)) append_code(c, host, low_byte(x));
}

// Codes 0 to 9 become the digits. A code that would become 0 ends ALPHA
// there, as a NUL ends a text: ALPHA never holds one.
void CHG2ASC(Machine& c, Host&) {
  c.st.stack_lift = true;
  std::string& a = c.st.alpha;
  for (size_t i = 0; i < a.size(); ++i) {
    auto k = static_cast<uint8_t>(static_cast<uint8_t>(a[i]) + 48);
    if (k == 0) {
      a.resize(i);
      break;
    }
    a[i] = static_cast<char>(k);
  }
}

// Left for X > 0, right for X < 0; a whole turn is no turn, so any count is
// one rotation.
void AROT(Machine& c, Host& host) {
  c.st.stack_lift = true;
  double x;
  if (!number_in_x(c, host, x)) return;
  std::string& a = c.st.alpha;
  if (a.empty()) return;
  double len = static_cast<double>(a.size());
  auto n = static_cast<size_t>(std::fmod(std::fabs(integer_part(x)), len));
  if (x < 0) n = (a.size() - n) % a.size();
  std::rotate(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(n), a.end());
}

// The 0-based place of X's text, or of the character with code |X|; -1 when
// absent. Code 0 is never found: ALPHA holds no NUL.
void POSA(Machine& c, Host&) {
  const std::string& a = c.st.alpha;
  size_t at = std::string::npos;
  if (c.st.x.is_alpha()) {
    at = a.find(c.st.x.text());
  } else if (unsigned code = low_byte(std::fabs(c.st.x.value())); code != 0) {
    at = a.find(static_cast<char>(code));
  }
  result_one(c.st, at == std::string::npos ? -1.0 : static_cast<double>(at));
}

// ---- Registers, counts and flags

// X = bbb.eeeii: registers bbb, bbb+ii, ... up to eee become 0; numbers that
// name no register are skipped.
void CLRGX(Machine& c, Host& host) {
  c.st.stack_lift = true;
  double x;
  if (!number_in_x(c, host, x)) return;
  double first = integer_part(x);
  double t = (x - first) * 1000 + 0.0001;
  double last = integer_part(t);
  double step = integer_part((t - last) * 100);
  if (step == 0) step = 1;
  double size = std::min<double>(c.st.size, static_cast<double>(c.registers.size()));
  // The first number of the series that can name a register (eee is below
  // 1000, so the walk is short whatever bbb is).
  double r = first;
  if (r < 0) r = std::fmod(std::fmod(first, step) + step, step);
  for (; r <= last && r < size; r += step) c.registers[static_cast<size_t>(r)] = ValueCell::number(0);
  if (first >= 0 && first < size) {
    c.st.register_index = static_cast<int16_t>(first);
    if (!c.flag(flag::RUNNING)) host.show_register_window(static_cast<int>(first));
  }
}

void SIGMA_REG_Q(Machine& c, Host&) { result_one(c.st, c.st.sigma_base); }
void NDIG_Q(Machine& c, Host&) { result_one(c.st, c.st.display_digits); }

// Flags 0-7 and the byte of |X| change places.
void X_EXCHANGE_F(Machine& c, Host& host) {
  c.st.stack_lift = true;
  double x;
  if (!number_in_x(c, host, x)) return;
  unsigned byte = low_byte(std::fabs(x));
  unsigned before = 0;
  for (int k = 0; k < 8; ++k) {
    if (c.flag(k)) before |= 1u << k;
    set_flag(c, host, k, (byte >> k) & 1u);
  }
  set_x(c.st, before);
}

void NOT_IMPLEMENTED_YET(Machine& c, Host& host) {
  c.st.stack_lift = true;
  show_message(c, host, MSG_NOT_IMPLEMENTED);
}

// ---- User keys

// ALPHA (cut to 7 characters in ALPHA itself) goes to the key whose code is X,
// or to its shifted position for the negated code.
void PASN(Machine& c, Host& host) {
  double x;
  if (!number_in_x(c, host, x)) return;
  double code = integer_part(x);
  for (UserKeyRecord& key : c.user_keys) {
    if (code != key.code && code != key.shifted_code()) continue;
    if (c.st.alpha.size() > 7) c.st.alpha.resize(7);
    c.st.label_text = c.st.alpha;
    assign_user_key(c, host, key, code == key.shifted_code(), c.st.label_text);
    return;
  }
  show_message(c, host, MSG_NONEXISTENT);
}

void CLKEYS(Machine& c, Host& host) {
  c.st.stack_lift = true;
  for (UserKeyRecord& key : c.user_keys) {
    key.name = std::string(key.cleared_name);
    key.shifted_name = std::string(key.cleared_shifted);
  }
  if (c.flag(flag::USER_MODE)) host.draw_key_legends(c.st.keyboard_mode);
}

// ---- The keyboard

constexpr double GETKEY_SECONDS = 10;
constexpr uint8_t F10_KEY_CODE = 31;  // F10 is the shift key of the face
// The longest wait the tick counter can time (it is 32 bits wide).
constexpr double LONGEST_WAIT_TICKS = 2e9;

// The ticks of a count of seconds, at most the longest wait; none for 0 or less.
int64_t ticks_of_seconds(double seconds) {
  if (!(seconds > 0)) return 0;
  return static_cast<int64_t>(std::ceil(std::min(seconds * TICKS_PER_SECOND, LONGEST_WAIT_TICKS)));
}

// Waits on the console's clock (blocking, no polling loop) for a PC key; the
// face key it presses is pushed, 0 when the time runs out, nothing for a key
// of no face key. Clicks are not read.
void get_key(Machine& c, Host& host, double seconds) {
  const int64_t limit = ticks_of_seconds(seconds);
  const uint32_t start = host.ticks();
  for (;;) {
    host.refresh_lock_indicators();
    int64_t passed = static_cast<uint32_t>(host.ticks() - start);
    WaitedKey e = host.wait_key(static_cast<int>(std::max<int64_t>(limit - passed, 0)));
    host.refresh_lock_indicators();
    if (e.end == WaitEnd::TimedOut) {
      if (static_cast<uint32_t>(host.ticks() - start) < limit) continue;
      return push_result(c, host, 0);
    }
    if (e.end == WaitEnd::Interrupt) throw Interrupted();
    if (e.end != WaitEnd::Key) continue;
    if (e.key.ch == 0x03) throw Interrupted();
    uint8_t k = key::internal_code(e.key);
    if (k == key::F10) return push_result(c, host, F10_KEY_CODE);
    int index = find_face_key(fold_letter(k), c.settings.rs_key);
    if (index >= 0) push_result(c, host, FACE_KEYS[static_cast<size_t>(index)].code);
    return;
  }
}

void GETKEY(Machine& c, Host& host) {
  c.st.stack_lift = true;
  get_key(c, host, GETKEY_SECONDS);
}

void GETKEYX(Machine& c, Host& host) {
  c.st.stack_lift = true;
  double x;
  if (number_in_x(c, host, x)) get_key(c, host, integer_part(x));
}

// X ticks of the clock with the Wait indicator on, waited for on the
// console's clock as keys are: Ctrl+C and the stop key end the wait at once
// (the stop key halting the program as between lines), other keys are lost.
void DWELL(Machine& c, Host& host) {
  c.st.stack_lift = true;
  double x;
  if (!number_in_x(c, host, x)) return;
  const auto limit = static_cast<int64_t>(std::min(integer_part(x), LONGEST_WAIT_TICKS));
  if (limit <= 0) return;
  WaitIndicator wait(host);
  const uint32_t start = host.ticks();
  for (;;) {
    int64_t passed = static_cast<uint32_t>(host.ticks() - start);
    if (passed >= limit) return;
    if (answer_run_key(c, host, host.wait_key(static_cast<int>(limit - passed)))) return;
  }
}

// ---- The simulated I/O ports

void PORTSEL(Machine& c, Host& host) {
  c.st.stack_lift = true;
  double x;
  if (number_in_x(c, host, x)) c.selected_port = static_cast<uint16_t>(low_bits(x, 65536.0));
}

void OUTPORT(Machine& c, Host& host) {
  c.st.stack_lift = true;
  double x;
  if (number_in_x(c, host, x)) c.io_ports.set(c.selected_port, static_cast<uint8_t>(low_byte(x)));
}

void INPORT(Machine& c, Host&) { result_one(c.st, c.io_ports[c.selected_port]); }

// ---- READSUB

// Appends the program file named by ALPHA to program memory; the current
// line stays where it was. A failed load empties program memory, asking
// first whether to save it (it is marked changed before the load).
void READSUB(Machine& c, Host& host) {
  c.st.stack_lift = true;
  std::string name = set_name_of(c.st.alpha);
  if (name.empty()) return show_message(c, host, MSG_NONEXISTENT);
  c.st.label_text = name;
  std::FILE* f = open_program_file(c, host, ".PGM", c.dirs->program, name);
  if (!f) return;
  int remembered = c.st.current_line;
  go_to_line(c.program, c.st, c.program.count);
  c.st.flags[flag::PROGRAM_MODIFIED] = 1;
  if (!load_program_file(c, host, f)) show_message(c, host, MSG_PGM_APPEND);
  go_to_line(c.program, c.st, remembered);
}

}  // namespace

// This family's rows of the function table.
namespace {
constexpr FunctionBinding ROWS[] = {
    {"ACCBYTE", ACCBYTE},   {"ALENG", ALENG},
    {"ALENGIO", ALENG},     {"ANUM", ANUM},
    {"AROT", AROT},         {"ATOF", ATOF},
    {"ATOX", ATOX},         {"CHG2ASC", CHG2ASC},
    {"CLKEYS", CLKEYS},     {"CLRGX", CLRGX},
    {"DWELL", DWELL},       {"GETKEY", GETKEY},
    {"GETKEYX", GETKEYX},   {"INPORT", INPORT},
    {"NDIG?", NDIG_Q},      {"OUTPORT", OUTPORT},
    {"PASN", PASN},         {"PORTSEL", PORTSEL},
    {"POSA", POSA},         {"RCLFLAG", NOT_IMPLEMENTED_YET},
    {"READSUB", READSUB},   {"STOFLAG", NOT_IMPLEMENTED_YET},
    {"X<>F", X_EXCHANGE_F}, {"X<>FIO", X_EXCHANGE_F},
    {"XTOA", XTOA},         {"\xE4REG?", SIGMA_REG_Q},
};
}  // namespace

std::span<const FunctionBinding> extended_functions() { return ROWS; }

}  // namespace korvane
