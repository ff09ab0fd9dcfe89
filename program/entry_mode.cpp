// Program entry mode: F7 in and out and the program it opens.
#include "program/entry_mode.h"

#include "calc/display.h"
#include "catalogs/catalogs.h"
#include "machine/function_binding.h"
#include "machine/host.h"
#include "machine/machine.h"
#include "machine/messages.h"
#include "machine/program_memory.h"
#include "machine/stack.h"
#include "program/runner.h"
#include "storage/label_catalog.h"
#include "storage/program_file.h"

#include <span>

namespace korvane {
namespace {

constexpr uint8_t EDIT_PROMPT_CODE = 16;  // "EDIT __" in the by-name prompts
constexpr size_t PROGRAM_NAME_MAX = 8;

// "EDIT __": two digits, an alpha name, or IND and a register that holds the
// name. False when the prompt was cancelled or nothing was chosen.
bool ask_program_name(Machine& c, Host& host, std::string& name) {
  c.st.label_text.clear();
  if (!host.ask_by_name_argument(EDIT_PROMPT_CODE)) return false;
  // A two-digit name set the local-label flag, but no label is being recorded.
  c.st.flags[flag::LOCAL_LABEL] = 0;
  if (c.st.indirect || c.st.stack_argument) {
    const std::string& text = c.st.command_text;
    std::string words = text.substr(text.find(' ') + 1);
    if (words.rfind("IND ", 0) != 0) words = "IND " + words;
    if (!parse_label_argument(c, host, words, name)) return false;
  } else {
    name = c.st.label_text;
  }
  return !name.empty() || choose_program_label(c, host, name);
}

}  // namespace

// Gives the left side back to the stack, register and flag windows.
static void leave_program_mode(Machine& c, Host& host) {
  c.st.flags[flag::PRGM] = 0;
  host.blank_left_side(0, 23);
  host.redraw_calculator_side();
  host.set_keyboard_mode(c.st.base_mode);
  host.show_cursor(true);
}

// Makes program memory a new program: a global label line and END.
// False (after "NO MORE MEMORY!") when the lines cannot be stored.
static bool create_program(Machine& c, Host& host, const std::string& name) {
  clear_program_memory(c, host);
  if (!append_program_line(c.program, c.st, name, line_kind::GLOBAL_LABEL) ||
      !append_program_line(c.program, c.st, "END", line_kind::FUNCTION)) {
    reset_program_memory(c.program, c.st);
    show_message(c, host, MSG_NO_MORE_MEMORY);
    return false;
  }
  c.program.name = name.substr(0, PROGRAM_NAME_MAX);
  c.program.shown_label = name;
  // Keyed lines go in front of END, or with /A behind the label.
  if (c.settings.append_after) go_to_line(c.program, c.st, 1);
  return true;
}

// Shows the loaded program in the editor, or asks for a program name and
// loads the program that holds that global label, or starts a new one.
static void enter_program_mode(Machine& c, Host& host) {
  host.show_cursor(false);
  if (!c.program.name.empty()) {
    host.set_keyboard_mode(KeyboardMode::Program);
    host.draw_program_listing();
    return;
  }
  std::string name;
  if (!ask_program_name(c, host, name)) {
    host.show_cursor(true);
    return;
  }
  host.set_keyboard_mode(KeyboardMode::Program);
  reset_to_top(c, host);
  if (load_program_by_label(c, host, name)) return host.draw_program_listing();
  // A file that holds the label but could not be read must not be replaced
  // by a new program of that name at the next save.
  if (find_catalog_label(c.label_catalog, name)) return leave_program_mode(c, host);
  // The catalog can miss a file (one unreadable file leaves it empty): the
  // file of that name is loaded, or, when it cannot be, not replaced either.
  if (program_file_exists(c, name)) {
    if (load_program_by_file_name(c, host, name)) return host.draw_program_listing();
    return leave_program_mode(c, host);
  }
  create_program(c, host, name);
  host.draw_program_listing();
}

void program_mode_key(Machine& c, Host& host) {
  if (c.flag(flag::PRGM)) return leave_program_mode(c, host);
  DEC(c, host);
  enter_program_mode(c, host);
}

// EDIT run by name: once its argument is complete it does nothing (program
// entry is reached through F7).
static void EDIT(Machine& c, Host&) { c.st.stack_lift = true; }

// This family's rows of the function table.
namespace {
constexpr FunctionBinding ROWS[] = {
    {"EDIT", EDIT},
};
}  // namespace

std::span<const FunctionBinding> program_entry_functions() { return ROWS; }

}  // namespace korvane
