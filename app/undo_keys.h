// Undo and redo in the keyboard loop: Alt+U puts the machine back as it was
// before the last command keyed, Alt+E takes the next undone command again.
// Keying a number or a text, and changing only a mode (the base, USER, ALPHA,
// the shift) or the register shown, is no command: it goes with the command
// that follows.
#pragma once

#include <cstdint>

#include "machine/state.h"
#include "machine/undo_history.h"

namespace korvane {

class Calculator;

// What the keyboard loop tells the history about its passes.
struct UndoKeys {
  enum class Pass : uint8_t { Command, UndoKey, RedoKey };

  UndoHistory history;
  // False: no history is kept and Alt+U finds nothing to undo. Only the
  // benchmarks turn it off, to measure what keeping it costs.
  bool kept = true;
  Pass pass = Pass::Command;
  uint8_t key = 0;            // the key the pass read; 0 before one is read
  bool entry_at_key = false;  // a number or a text was being keyed when it came
  CalcState st_at_key;        // the stack state when Alt+U or Alt+E came
};

// Begins the history at the machine as the keyboard loop first finds it.
void start_undo_history(Calculator& c);
// The key the keyboard loop read for its pass: noted for the history. Alt+U
// and Alt+E are taken (true): the pass does nothing else, and its end undoes
// or redoes.
bool take_undo_key(Calculator& c, uint8_t key);
// Alt+U or Alt+E read anywhere but at the keyboard loop's key: a prompt, a
// box, a menu, a list or the editor, where they do not apply.
bool is_undo_key(uint8_t key);
// After each pass of the keyboard loop, a fault's recovery among it.
void note_pass_end(Calculator& c);
// A paste into X or ALPHA between commands is a command of its own: before
// it and after it.
void note_paste_begins(Calculator& c);
void note_paste(Calculator& c);

}  // namespace korvane
