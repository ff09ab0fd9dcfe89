// The calculator's construction, the start-up sequence and the orderly exit.
#include <unistd.h>
#include <span>

#include <cctype>
#include <cstdlib>
#include <string>

#include "app/calculator.h"
#include "app/redraw.h"
#include "dialogs/program_editor.h"

#include "app/function_table.h"
#include "app/keyboard.h"
#include "app/prompts.h"
#include "calc/display.h"
#include "machine/faults.h"
#include "machine/function_binding.h"
#include "machine/stack.h"
#include "memory/memory_sets.h"
#include "printing/printer.h"
#include "program/runner.h"
#include "screen/face.h"
#include "screen/windows.h"
#include "storage/directories.h"
#include "storage/label_catalog.h"
#include "storage/options.h"
#include "storage/program_file.h"

namespace korvane {

// Carries a calculator from construction to exit. parse_switches makes the Settings the
// constructor takes; the constructor leaves a cleared machine with default keys, colours and
// directories. start_calculator then loads the options, draws the screen and runs AUTORUN, and
// exit_calculator runs AUTOEND, offers to save a changed program and leaves by throwing
// ExitRequest. Start and exit are paired through the calculator's fields: the lock byte saved at
// start and the directory noted by the constructor are put back at exit.
Calculator::Calculator(Console& con, Settings s) : Screen(*this, con) {
  keys = keyboard_key_source(*this);
  paper = &printers_.paper;
  registers.edit().resize(CalcState::START_SIZE);
  settings = s;
  user_keys = default_user_keys(s.rs_key);
  role_values = default_role_values();
  // Reads role_values and settings, so both must be set before this line.
  colours = korvane::apply_colours(role_values, console.has_colour(), settings.fixed_mono);
  reset_flags(st);
  clear_registers(registers.edit(), st);
  clear_stack(st);
  char buffer[4096];
  if (getcwd(buffer, sizeof buffer)) start_dir = buffer;
  // If getcwd fails and start_dir is empty it becomes "/"; otherwise "/home/u" becomes "/home/u/",
  // and a path that already ends in a slash is kept.
  if (start_dir.empty() || start_dir.back() != '/') start_dir += '/';
  dirs = default_directories(start_dir);
}

const FunctionTable& Calculator::functions() const { return function_table(); }
// The korvane:: prefix is needed here and in the forwarders below: inside a member its own name
// hides the free function, so an unqualified call would find only the member.
void Calculator::show_x() { korvane::show_x(*this, *this); }
void Calculator::redraw_screen() { korvane::redraw_screen(*this); }
void Calculator::redraw_calculator_side() { korvane::redraw_calculator_side(*this); }
void Calculator::restore_left_side() { korvane::restore_left_side(*this); }
void Calculator::draw_program_listing() { korvane::draw_program_listing(*this); }
void Calculator::blank_left_side(int top, int bottom) { korvane::blank_left_side(*this, top, bottom); }
void Calculator::exit_calculator() { korvane::exit_calculator(*this); }
bool Calculator::printer_ready() { return korvane::printer_ready(*this, *this); }
void Calculator::print_trace_line() { korvane::print_trace_line(*this, *this); }
uint8_t Calculator::read_key() { return korvane::read_key(*this); }
uint8_t Calculator::set_lock_byte(uint8_t value) { return korvane::set_lock_byte(*this, value); }
bool Calculator::ask_argument(std::span<const PromptRecord> table, uint8_t key) {
  return korvane::ask_argument(*this, table, key);
}
bool Calculator::ask_register_argument(const PromptRecord& record) {
  return korvane::ask_register_argument(*this, record);
}
bool Calculator::ask_label_argument(const PromptRecord& record) { return korvane::ask_label_argument(*this, record); }
bool Calculator::ask_face_key_argument(uint8_t typed, bool shifted) {
  return korvane::ask_face_key_argument(*this, typed, shifted);
}
bool Calculator::ask_alpha_register_argument(char letter) {
  return korvane::ask_alpha_register_argument(*this, letter);
}
bool Calculator::ask_by_name_argument(uint8_t prompt_code) { return korvane::ask_by_name_argument(*this, prompt_code); }

Settings parse_switches(const std::vector<std::string>& args) {
  Settings s;
  for (const std::string& arg : args) {
    if (arg.size() < 2 || (arg[0] != '/' && arg[0] != '\\')) continue;
    // Only the first letter that names a switch counts.
    for (size_t i = 1; i < arg.size(); ++i) {
      char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(arg[i])));
      bool known = true;
      switch (letter) {
        case 'N': s.keep_lock_byte = true; break;
        case 'X': s.no_banner = true; break;
        case 'B': s.fixed_mono = true; break;
        case 'A': s.append_after = true; break;
        case 'R': s.reverse_stack = true; break;
        case 'S': {
          // The digits right after the S are the key code, so "/S65" gives 65. "/S" gives 0 and
          // "/S300" does not fit a byte; both leave rs_key at its default.
          int code = std::atoi(arg.c_str() + i + 1);
          if (code > 0 && code < 256) s.rs_key = static_cast<uint8_t>(code);
          break;
        }
        default: known = false; break;
      }
      // "/XB" stops here after X and leaves B unread, while "/QX" goes past the unknown Q and
      // takes X.
      if (known) break;
    }
  }
  return s;
}

// Returns the byte as it was before the call, even when keep_lock_byte forbids the change. Zero
// clears only the Scroll and Num bits, LOCK_NUM adds its bit to those already set, and another
// value replaces the whole byte.
uint8_t set_lock_byte(Calculator& c, uint8_t value) {
  uint8_t old = c.console.lock_byte();
  if (c.settings.keep_lock_byte) return old;
  if (value == 0) c.console.set_lock_byte(old & ~(LOCK_SCROLL | LOCK_NUM));
  else if (value == LOCK_NUM) c.console.set_lock_byte(old | LOCK_NUM);
  else c.console.set_lock_byte(value);
  return old;
}

void start_calculator(Calculator& c) {
  load_start_options(c, c);
  c.screen.attr = c.colours[Role::Background];
  c.screen.clear_screen();
  c.st.flags[flag::MOUSE] = c.console.has_mouse() ? 1 : 0;
  run_with_recovery(c, [](Calculator& calc) {
    show_banner(calc, 12);
    build_label_catalog(calc, calc);
  });
  c.saved_lock_byte = set_lock_byte(c, LOCK_NUM);
  redraw_screen(c);
  c.screen.normal_cursor();
  if (c.settings.continuous) read_memory_set(c, c, SESSION_SET);
  select_printer(c, c);
  run_with_recovery(c, [](Calculator& calc) { run_start_file(calc, calc, "AUTORUN"); });
  // The memory set and AUTORUN come after redraw_screen, so the modes and X are shown once more
  // here.
  show_mode_annunciators(c);
  show_x(c, c);
}

void exit_calculator(Calculator& c) {
  // AUTOEND runs once: an OFF inside it ends the calculator at once.
  if (!c.exiting) {
    c.exiting = true;
    run_with_recovery(c, [](Calculator& calc) { run_start_file(calc, calc, "AUTOEND"); });
    // The tests run left to right: an unchanged program asks nothing, and a refusal goes on to the
    // exit without saving.
    if (c.flag(flag::PROGRAM_MODIFIED) && confirm_box(c, "SAVE PROGRAM? (Y/N)") && !save_program_file(c, c)) {
      // The save failed and said so: the calculator stays, with the program.
      c.exiting = false;
      return;
    }
  }
  c.screen.clear_screen();
  c.st.flags[flag::PROGRAM_MODIFIED] = 0;
  set_lock_byte(c, c.saved_lock_byte);
  close_printer(c, c);
  if (!c.start_dir.empty() && chdir(c.start_dir.c_str()) != 0) {
    // The start directory is gone; the exit goes on from where we are.
  }
  free_label_catalog(c.label_catalog.edit());
  throw ExitRequest(0);
}

// With the calculator as host this comes back only when the save failed; otherwise ExitRequest
// unwinds through here.
void OFF(Machine&, Host& host) { host.exit_calculator(); }

// This family's rows of the function table.
namespace {
constexpr FunctionBinding ROWS[] = {
    {"OFF", OFF},
};
}  // namespace

std::span<const FunctionBinding> startup_functions() { return ROWS; }

}  // namespace korvane
