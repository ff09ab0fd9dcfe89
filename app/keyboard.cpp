// The keyboard loop: keys in each keyboard mode, the special keys and the
// function keys, the key reader and the recovery point.
#include "app/keyboard.h"
#include "app/redraw.h"

#include <string>
#include <vector>

#include "app/alpha_keying.h"
#include "app/calculator.h"
#include "app/clipboard.h"
#include "app/function_table.h"
#include "app/prompts.h"
#include "app/undo_keys.h"
#include "calc/display.h"
#include "calc/entry.h"
#include "catalogs/catalogs.h"
#include "console/paste_collector.h"
#include "dialogs/program_editor.h"
#include "dialogs/system_menu.h"
#include "machine/face_keys.h"
#include "machine/faults.h"
#include "machine/key_codes.h"
#include "machine/messages.h"
#include "machine/program_memory.h"
#include "machine/stack.h"
#include "names/tones.h"
#include "printing/printer.h"
#include "program/entry_mode.h"
#include "program/run_named.h"
#include "program/runner.h"
#include "screen/face.h"
#include "screen/paper_view.h"
#include "screen/windows.h"
#include "text/cp437.h"

namespace korvane {
namespace {

// Runs a function by its table name; a name without a handler sounds the error tone.
void call_function(Calculator& c, std::string_view name) {
  const FunctionEntry* f = find_function(name);
  c.print_state.trace_function = std::string(name);
  if (f && f->handler) f->handler(c, c);
  else error_tone(c.console);
}

void mark_pressed(Calculator& c, int index) {
  if (index >= 0 && !c.flag(flag::USER_MODE)) c.key_is_pressed[index] = true;
}

void function_key(Calculator& c, uint8_t k) {
  switch (k) {
    case key::F1: DEC(c, c); break;
    case key::F2: HEX(c, c); break;
    case key::F3: BIN(c, c); break;
    case key::F4: OCT(c, c); break;
    case key::F5: system_menu(c); break;
    case key::F6: conversion_key(c, c); break;
    case key::F7: program_mode_key(c, c); break;
    case key::F8: set_keyboard_mode(c, c.flag(flag::USER_MODE) ? KeyboardMode::Calc : KeyboardMode::User); break;
    case key::F9:
      if (is_alpha(c.st.keyboard_mode)) {
        set_keyboard_mode(c, c.st.base_mode);
        show_x(c, c);
      } else {
        set_keyboard_mode(c, KeyboardMode::Alpha);
      }
      break;
    case key::F10: set_keyboard_mode(c, shift_toggled(c.st.keyboard_mode)); break;
    case key::ALT_F2:
      if (!c.flag(flag::PRGM)) {
        c.console.wait_ticks(16);
        restore_left_side(c);
      }
      c.console.repaint();  // a message from outside may have written over any of it
      break;
    default:
      if (k >= key::ALT_F3 && k <= key::ALT_F10) editor_key(c, k);
      else error_tone(c.console);
      break;
  }
}

void navigation_key(Calculator& c, uint8_t k) {
  if (c.flag(flag::PRGM)) return move_in_program(c, k);
  int n = c.st.register_index;
  int last = c.st.size - 1;
  switch (k) {
    case key::HOME: n = 0; break;
    case key::END: n = last; break;
    case key::UP: n -= 1; break;
    case key::DOWN: n += 1; break;
    case key::PGUP: n -= 14; break;
    case key::PGDN: n += 14; break;
    default: break;
  }
  if (n > last) n = last;
  if (n < 0) n = 0;
  c.st.register_index = static_cast<int16_t>(n);
  show_register_window(c, n);
  show_x(c, c);
}

bool is_function_key(uint8_t k) { return (k >= key::F1 && k <= key::F10) || (k >= key::ALT_F2 && k <= key::ALT_F10); }

bool is_navigation_key(uint8_t k) {
  return k == key::HOME || k == key::END || k == key::UP || k == key::DOWN || k == key::PGUP || k == key::PGDN;
}

bool in_alpha_mode(const Calculator& c) { return is_alpha(c.st.keyboard_mode); }

// ALPHA mode (5): characters are keyed into the ALPHA text.
void alpha_pass(Calculator& c) {
  if (!c.st.entry_active) show_alpha_display(c, c.st.alpha);
  uint8_t k = upper_letter(read_key(c));
  if (take_undo_key(c, k)) return;
  if (k == upper_letter(c.settings.rs_key) || k == ';') {
    commit_alpha_entry(c);
    if (!c.flag(flag::PRGM)) call_function(c, k == ';' ? "SST" : "R/S");
    return;
  }
  if (k == key::F10) {
    set_keyboard_mode(c, KeyboardMode::AlphaShifted);
    return;
  }
  if (k != key::BACKSPACE && (is_function_key(k) || is_navigation_key(k) || k == key::ENTER)) {
    commit_alpha_entry(c);
    special_key(c, k);
    return;
  }
  mark_pressed(c, find_face_key(fold_letter(k), c.settings.rs_key));
  if (k == key::BACKSPACE) {
    alpha_backspace(c);
    return;
  }
  if (k == '|') k = '\\';
  if (k < 0x20 || k >= 0x80) {
    error_tone(c.console);
    return;
  }
  alpha_key_char(c, k);
}

// Shifted ALPHA mode (6): the shifted legends and the ALPHA functions.
void shifted_alpha_pass(Calculator& c) {
  uint8_t k = upper_letter(read_key(c));
  if (take_undo_key(c, k)) return;
  if (k != key::BACKSPACE && special_key(c, k)) return;
  int index = find_face_key(fold_letter(k), c.settings.rs_key);
  if (index < 0) {
    error_tone(c.console);
    return;
  }
  mark_pressed(c, index);
  const FaceKeyRecord& face = FACE_KEYS[index];
  auto back_to_alpha = [&] { set_keyboard_mode(c, KeyboardMode::Alpha); };
  if (k == key::BACKSPACE) {
    if (c.flag(flag::PRGM)) {
      record_line(c, c, 'S', "CLA");
    } else {
      c.st.alpha.clear();
      clear_entry(c, c);
      show_alpha_display(c, "");
    }
    return back_to_alpha();
  }
  if (k == 'K' || k == 'L' || k == 'M' || index == RS_KEY_INDEX) {
    commit_alpha_entry(c);
    if (k == 'K') {
      alpha_append(c);
    } else if (k == 'L' || k == 'M') {
      if (ask_alpha_register_argument(c, k == 'L' ? 'l' : 'm')) {
        const char* name = k == 'L' ? "ASTO" : "ARCL";
        if (c.flag(flag::PRGM)) record_line(c, c, 'T', c.st.command_text);
        else call_function(c, name);
      }
    } else if (c.flag(flag::PRGM)) {
      record_line(c, c, 'S', "AVIEW");
    } else {
      call_function(c, "AVIEW");
    }
    return back_to_alpha();
  }
  if (face.legend_is_function != 'y') alpha_key_char(c, static_cast<uint8_t>(face.shifted_alpha[0]));
  back_to_alpha();
}

// USER mode's top keys: 'a' to 'j' run the local labels A to J, and with the
// shift 'a' to 'e' run a to e, when the program has that label.
bool run_user_local_label(Calculator& c, uint8_t k, bool shifted) {
  if (k < 'a' || k > (shifted ? 'e' : 'j')) return false;
  char label = shifted ? static_cast<char>(k) : static_cast<char>(k - 'a' + 'A');
  if (!find_local_label(c.program, c.st, std::string(1, label))) return false;
  if (shifted) set_keyboard_mode(c, unshifted(c.st.keyboard_mode));  // the keyboard is unshifted while it runs
  run_from_label(c, c);
  return true;
}

// CALC and USER modes, shifted or not.
void calc_pass(Calculator& c) {
  uint8_t k = read_key(c);
  if (take_undo_key(c, k)) return;
  KeyboardMode mode = c.st.keyboard_mode;
  bool shifted = is_shifted(mode);
  bool user = unshifted(mode) == KeyboardMode::User;
  if (!shifted) {
    // Every key that number entry takes is shown pressed: digits, the point,
    // EEX, CHS and the letters that are HEX digits.
    if (number_entry_key(c, c, k)) {
      mark_pressed(c, find_face_key(k == '.' ? ',' : k, c.settings.rs_key));
      return;
    }
  }
  if (special_key(c, k)) return;
  c.pending_function = nullptr;
  bool program = c.flag(flag::PRGM);
  if (user) {
    if (!program && run_user_local_label(c, k, shifted)) return;
    int index = find_user_key(c.user_keys, k);
    if (index < 0) {
      error_tone(c.console);
      return;
    }
    const UserKeyRecord& u = c.user_keys[index];
    c.st.label_text = c.st.command_text = shifted ? u.shifted_name : u.name;
    if (k == ';' && program) call_function(c, "SST");
    else if (c.st.label_text.empty()) show_message(c, c, MSG_NONEXISTENT);  // an empty assignment names nothing
    else if (!c.flag(flag::ASSIGN_PENDING)) run_named(c, c);
    c.st.flags[flag::ASSIGN_PENDING] = 0;
    return;
  }
  int index = find_face_key(k, c.settings.rs_key);
  if (index < 0) {
    error_tone(c.console);
    return;
  }
  mark_pressed(c, index);
  const FaceKeyRecord& face = FACE_KEYS[index];
  std::string_view name = shifted ? face.shifted_name : face.name;
  char prompts = shifted ? face.shifted_prompts : face.prompts;
  char kind = shifted ? face.shifted_kind : face.kind;
  if (face.keys_number() && !shifted) return;  // reached by its letter: nothing to do
  const FunctionEntry* f = find_function(name);
  auto has = [f](uint16_t t) { return f && f->has(t); };
  if (prompts == 'y') {
    if (program && has(trait::ASKS_NAME_IN_PROGRAM_MODE)) {
      c.st.label_text.clear();
      run_named(c, c);
      return;
    }
    if (program && has(trait::ACTS_IN_PROGRAM_MODE)) {
      // CAT acts at once in PRGM mode, from either of its keys (Enter or
      // 'n'), with the argument the prompt of its letter takes.
      if (!ask_face_key_argument(c, face.pc_key2, shifted)) return;
      f->handler(c, c);
      return;
    }
    if (!ask_face_key_argument(c, k, shifted)) return;
  } else if (k == ';' && program) {
    call_function(c, "SST");
    return;
  } else {
    c.st.command_text = std::string(name);
  }
  if (program) {
    if (kind == ' ') return;
    // LBL and GTO lines hold the label alone; a numeric or local label is an M line.
    std::string text = label_line_text(kind, c.st.command_text);
    if (kind == 'L' && c.flag(flag::LOCAL_LABEL)) kind = 'M';
    record_line(c, c, kind, text);
    return;
  }
  c.pending_function = f ? f->handler : nullptr;
  c.print_state.trace_function = c.st.command_text;
  if (c.pending_function) c.pending_function(c, c);
  else if (name != "~") error_tone(c.console);
}

}  // namespace

uint8_t read_key(Calculator& c) { return fold_letter(read_typed_key(c)); }

std::unique_ptr<KeySource> keyboard_key_source(Calculator& c) {
  class KeyboardKeys : public KeySource {
   public:
    explicit KeyboardKeys(Calculator& calc) : c_(calc) {}
    uint8_t key() override { return read_key(c_); }
    uint8_t typed_key() override { return read_typed_key(c_); }

   private:
    Calculator& c_;
  };
  return std::make_unique<KeyboardKeys>(c);
}

namespace {

// A paste at an argument prompt: the keys a person would type there, each
// character that no such key gives refused with the tone.
void type_paste_into_prompt(Calculator& c, std::string_view text, bool refused) {
  if (refused || text.size() > PASTE_LIMIT) return error_tone(c.console);
  std::vector<uint8_t> keys;
  for (char ch : utf8_to_cp437(without_final_line_ends(text))) {
    auto k = static_cast<uint8_t>(ch);
    bool typed = c.paste_keys == PasteKeys::Digits ? k >= '0' && k <= '9' : k >= 0x20 && k < 0x7F;
    if (typed) keys.push_back(k);
    else error_tone(c.console);
  }
  if (!keys.empty() && c.paste_keys == PasteKeys::Name) c.pasted_keys.push_back(key::F9);
  c.pasted_keys.insert(c.pasted_keys.end(), keys.begin(), keys.end());
}

}  // namespace

uint8_t read_typed_key(Calculator& c) {
  for (;;) {
    if (!c.pasted_keys.empty()) {
      uint8_t k = c.pasted_keys.front();
      c.pasted_keys.pop_front();
      return k;
    }
    refresh_lock_indicators(c);
    auto e = c.console.wait_event();
    if (!e) continue;
    uint8_t k = 0;
    switch (e->kind) {
      case InputEvent::Kind::Interrupt: throw Interrupted();
      case InputEvent::Kind::Click: k = mouse_key(c, e->row, e->col); break;
      case InputEvent::Kind::Paste:
        // A paste is never keys: it goes into the text field being edited, to
        // X or ALPHA between commands, and is refused anywhere else.
        if (c.field_paste) {
          c.field_paste(e->text, e->refused);
        } else if (c.paste_keys != PasteKeys::None) {
          type_paste_into_prompt(c, e->text, e->refused);
        } else if (c.awaiting_command_key) {
          note_paste_begins(c);
          paste_at_keyboard(c, e->text, e->refused);
          note_paste(c);
        } else {
          error_tone(c.console);
        }
        continue;
      case InputEvent::Kind::Key:
        if (e->key.ch == 0x03) throw Interrupted();
        if (e->key == extended_key(scan::CTRL_INS)) {
          copy_to_clipboard(c);
          continue;
        }
        if (e->key == extended_key(alt_letter_scan('p'))) {
          // The paper, between commands only: not in a menu, a prompt or an entry.
          if (c.awaiting_command_key && !c.menu_active) show_paper_full(c);
          else error_tone(c.console);
          continue;
        }
        k = key::internal_code(e->key);
        break;
    }
    if (k == 0) continue;
    if (is_undo_key(k) && !c.awaiting_command_key) {
      error_tone(c.console);  // undo belongs to the keyboard loop alone
      continue;
    }
    c.awaiting_command_key = false;
    if (k == key::ALT_F1) exit_calculator(c);
    return k;
  }
}

bool special_key(Calculator& c, uint8_t k) {
  if (k == key::BACKSPACE && !in_alpha_mode(c)) {
    entry_backspace(c, c);
    return true;
  }
  if (k == key::ENTER && in_alpha_mode(c)) {
    set_keyboard_mode(c, c.st.base_mode);
    show_x(c, c);
    return true;
  }
  if (is_function_key(k)) {
    finish_entry(c, c);
    function_key(c, k);
    return true;
  }
  if (is_navigation_key(k)) {
    navigation_key(c, k);
    return true;
  }
  return false;
}

void redraw_after_key(Calculator& c) {
  show_mode_annunciators(c);  // with the angle, base and indicators
  show_stack_window(c);
  show_register_window(c, c.st.register_index == c.windows.register_last ? -1 : c.st.register_index);
  draw_program_listing(c);  // in PRGM mode: every recording and deletion shows at once
  if (!c.st.entry_active) {
    if (in_alpha_mode(c)) show_alpha_display(c, c.st.alpha);
    else show_x(c, c);
  }
  flash_keys(c);
}

void keyboard_pass(Calculator& c) {
  show_mode_annunciators(c);
  c.awaiting_command_key = true;  // until the pass reads its key
  switch (c.st.keyboard_mode) {
    case KeyboardMode::Alpha: alpha_pass(c); break;
    case KeyboardMode::AlphaShifted: shifted_alpha_pass(c); break;
    default: {
      bool shift_pending = c.flag(flag::SHIFT);
      calc_pass(c);
      c.st.flags[flag::ASSIGN_PENDING] = 0;  // an ASN's key has been taken
      // A pending shift drops back to its unshifted twin after one key.
      if (shift_pending && c.flag(flag::SHIFT) && is_shifted(c.st.keyboard_mode) && !in_alpha_mode(c)) {
        set_keyboard_mode(c, unshifted(c.st.keyboard_mode));
      }
      break;
    }
  }
  redraw_after_key(c);
  print_trace_line(c, c);
}

namespace {

enum class Fault { None, FloatingPoint, Interrupt };

// The recovery point: the entry is abandoned, an open window restored, a
// running program stopped; the rest of the state survives.
void recover_from_fault(Calculator& c, Fault fault) {
  clear_entry(c, c);
  c.st.flags[flag::RUNNING] = c.st.flags[flag::SINGLE_STEP] = 0;
  close_message_boxes(c);
  if (c.flag(flag::CATALOG_SHOWN)) {
    c.st.flags[flag::WINDOW_OPEN] = 0;
    close_catalog_screen(c, c);
  } else if (c.flag(flag::WINDOW_OPEN)) {
    c.st.flags[flag::WINDOW_OPEN] = 0;
    redraw_screen(c);
  }
  if (fault == Fault::FloatingPoint) {
    c.st.x = ValueCell::number(0);
    show_message(c, c, MSG_FLOATING_POINT);
  }
  // The function abandoned was the one key a pending shift was for.
  if (c.flag(flag::SHIFT) && is_shifted(c.st.keyboard_mode)) {
    set_keyboard_mode(c, unshifted(c.st.keyboard_mode));
  }
  c.st.flags[flag::SKIP_SHOW_X] = 0;
  // The key's function did not finish: the screen is brought up to date as
  // after any key (the stack window of a stopped program among it).
  redraw_after_key(c);
}

// Runs step and names the fault that ended it, if any.
template <typename Step>
Fault fault_of(Step step) {
  try {
    step();
  } catch (const FloatingPointFault&) {
    return Fault::FloatingPoint;
  } catch (const Interrupted&) {
    return Fault::Interrupt;
  }
  return Fault::None;
}

}  // namespace

void run_with_recovery(Calculator& c, void (*code)(Calculator&)) {
  Fault fault = fault_of([&] { code(c); });
  // The recovery's own message box can be interrupted too: it then recovers
  // from that.
  while (fault != Fault::None) fault = fault_of([&] { recover_from_fault(c, fault); });
}

void keyboard_loop(Calculator& c) {
  start_undo_history(c);
  for (;;) {
    run_with_recovery(c, keyboard_pass);
    run_with_recovery(c, note_pass_end);  // an undo's redraw and its moment on the prompt line
  }
}

}  // namespace korvane
