// Alt+U and Alt+E: the steps taken after each pass of the keyboard loop, and
// a restored machine shown by a redraw of the whole screen.
#include "app/undo_keys.h"

#include <string>
#include <utility>

#include "app/calculator.h"
#include "app/keyboard.h"
#include "app/redraw.h"
#include "calc/display.h"
#include "calc/entry.h"
#include "machine/face_keys.h"
#include "machine/key_codes.h"
#include "names/tones.h"
#include "screen/face.h"
#include "storage/options.h"

namespace korvane {
namespace {

// Keys that change a mode alone (the base, USER, ALPHA, the shift), or move
// the register window.
bool is_mode_key(const Calculator& c, uint8_t k) {
  switch (k) {
    case key::F1:
    case key::F2:
    case key::F3:
    case key::F4:
    case key::F8:
    case key::F9:
    case key::F10: return true;
    // In PRGM mode they move the line pointer, which program memory holds.
    case key::HOME:
    case key::END:
    case key::UP:
    case key::DOWN:
    case key::PGUP:
    case key::PGDN: return !c.flag(flag::PRGM);
    default: return false;
  }
}

// A key the pass keys into a number or a text, beginning it or going on
// with it: a digit, the point, EEX or CHS in CALC mode, a character in ALPHA.
bool keys_entry(const Calculator& c, uint8_t k) {
  switch (c.st.keyboard_mode) {
    case KeyboardMode::Calc: return keys_decimal_entry(c, k);
    // The ALPHA pass's key is upper case; R/S and ';' end the text.
    case KeyboardMode::Alpha: return k >= 0x20 && k < 0x80 && k != ';' && k != upper_letter(c.settings.rs_key);
    default: return false;
  }
}

// What the key read means for the history. OnlyKeys: a pass that takes no
// step whatever it does, a key that goes on with the number or text being
// keyed, or one that changes a mode alone; the state such a pass starts from
// need not be taken (one copy less per key). A key counted here wrongly costs
// only the step's precision: the step of the command it ran is then the state
// taken before it. BeginsEntry: a key that is to begin a number or a text.
enum class KeyRole : uint8_t { OnlyKeys, BeginsEntry, MayRunCommand };

KeyRole role_of(const Calculator& c, uint8_t k) {
  bool keys = keys_entry(c, k);
  if (c.st.entry_active) return keys ? KeyRole::OnlyKeys : KeyRole::MayRunCommand;
  if (keys) return KeyRole::BeginsEntry;
  return is_mode_key(c, k) ? KeyRole::OnlyKeys : KeyRole::MayRunCommand;
}

// The view state is not in the machine: after a restore the colours follow
// the roles, and the whole screen is drawn again as at start.
void show_restored(Calculator& c) {
  c.apply_colours();
  CalcState st = c.st;  // drawing the keyboard mode sets its flags again
  c.screen.attr = c.colours[Role::Background];
  c.screen.clear_screen();
  redraw_screen(c);
  c.st = st;
  redraw_after_key(c);
  if (!c.st.entry_active) return;
  if (is_alpha(c.st.keyboard_mode)) show_alpha_display(c, c.st.entry_text);
  else show_entry(c, c);
}

// "Undo 3", "Redo 2": the steps left, on the prompt line for a moment.
void say_steps_left(Calculator& c, const char* what, size_t left) {
  show_prompt_line(c, std::string(what) + " " + std::to_string(left));
  c.console.wait_ticks(9);
  show_prompt_line(c, "");
}

// Cold: kept apart from the code that notes every pass.
[[gnu::cold]] void undo_or_redo(Calculator& c, bool undo) {
  UndoHistory& h = c.undo.history;
  c.st = c.undo.st_at_key;  // the pass's end dropped no shift on its account
  if (!c.undo.kept) return error_tone(c.console);
  bool entry = c.st.entry_active;
  bool done = false;
  if (undo && entry) {
    // The entry being keyed goes first, as if it had never been keyed (an
    // entry whose beginning is not known goes with the step).
    done = h.drop_entry(static_cast<Machine&>(c)) || h.undo(static_cast<Machine&>(c));
  } else {
    if (!entry) h.record_command(static_cast<Machine&>(c));  // a change the loop did not see is a step too
    done = undo ? h.undo(static_cast<Machine&>(c)) : h.redo(static_cast<Machine&>(c));
  }
  if (!done) return error_tone(c.console);
  show_restored(c);
  if (undo) say_steps_left(c, "Undo", h.back_count());
  else say_steps_left(c, "Redo", h.forward_count());
}

}  // namespace

void start_undo_history(Calculator& c) {
  if (c.undo.kept && !c.undo.history.started()) c.undo.history.start(static_cast<Machine&>(c));
}

bool is_undo_key(uint8_t k) { return k == key::ALT_U || k == key::ALT_E; }

bool take_undo_key(Calculator& c, uint8_t k) {
  c.undo.key = k;
  c.undo.entry_at_key = c.st.entry_active;
  if (c.undo.kept) {
    switch (role_of(c, k)) {
      case KeyRole::OnlyKeys: break;
      case KeyRole::BeginsEntry: c.undo.history.before_entry_key(static_cast<Machine&>(c)); break;
      case KeyRole::MayRunCommand: c.undo.history.before_pass(static_cast<Machine&>(c)); break;
    }
  }
  if (!is_undo_key(k)) return false;
  c.undo.pass = k == key::ALT_U ? UndoKeys::Pass::UndoKey : UndoKeys::Pass::RedoKey;
  c.undo.st_at_key = c.st;
  return true;
}

void note_pass_end(Calculator& c) {
  UndoKeys& u = c.undo;
  // What the pass read is taken first: an interrupt in the undo's moment on
  // the prompt line must not leave it for the next pass.
  UndoKeys::Pass pass = std::exchange(u.pass, UndoKeys::Pass::Command);
  uint8_t k = std::exchange(u.key, 0);
  bool entry_at_key = std::exchange(u.entry_at_key, false);
  if (pass != UndoKeys::Pass::Command) {
    undo_or_redo(c, pass == UndoKeys::Pass::UndoKey);
  } else if (!u.kept) {
    return;
  } else if (c.st.entry_active || (!entry_at_key && is_mode_key(c, k))) {
    u.history.follow_keying(static_cast<Machine&>(c));
  } else {
    u.history.record_command(static_cast<Machine&>(c));
  }
}

void note_paste_begins(Calculator& c) {
  if (c.undo.kept) c.undo.history.before_pass(static_cast<Machine&>(c));
}

void note_paste(Calculator& c) {
  if (c.undo.kept) c.undo.history.record_command(static_cast<Machine&>(c));
}

}  // namespace korvane
