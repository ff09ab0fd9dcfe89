// The questions of fast entry.
#include "tools/keyinstall/fast_entry.h"

#include <string>

#include "tools/keyinstall/key_entry.h"
#include "tools/keyinstall/screen_input.h"

namespace korvane::keyinstall {
namespace {

// Walks the commands in display order and asks first for the primary and then for the secondary
// sequence of each, changing the caller's command set directly. The teletype decides where a
// question lands, and the field behind it is handed to the shared key entry. Escape in either
// question ends the whole run; what was entered before it stays in the set.
constexpr std::string_view INSTRUCTIONS[] = {
    "Press <Enter> to accept default",
    "Press keys followed by <Enter> for new key sequence",
    "Press <Bksp> to back up one keystroke, C to Clear, R to Restore",
    "Press <Scroll Lock> to toggle literal mode",
    "Press <Escape> to quit entering commands",
    "Random access editing is available when you are finished",
};
constexpr size_t NAME_WIDTH = 26;
constexpr int FIELD_WIDTH = 21;

// Asks for one slot on a new line; true when the entry ended with Escape.
bool ask_slot(const Ui& ui, Teletype& out, std::string_view name, std::string_view label, KeySlot& slot) {
  std::string padded(name);
  // Pads the name to 26 columns or cuts it there. Both labels are 13 characters long, so the two
  // fields line up at column 39.
  padded.resize(NAME_WIDTH, ' ');
  out.write("\r\n" + padded + std::string(label));
  FieldPlace field{out.row(), out.col(), FIELD_WIDTH};
  EntryResult result = edit_key_sequence(ui, slot.keys, field);
  // An earlier conflict mark no longer applies once the keys differ; an unchanged entry leaves
  // both flags alone.
  if (result.changed) {
    slot.changed = true;
    slot.conflict = false;
  }
  draw_field(ui.screen(), field, slot.keys, result.changed ? ui.palette.changed : ui.palette.normal);
  return result.escaped;
}

}  // namespace

void run_fast_entry(const Ui& ui, Teletype& out, CommandSet& commands) {
  for (std::string_view line : INSTRUCTIONS) out.write("\r\n" + std::string(line));
  out.write("\r\n");
  for (uint8_t code : DISPLAY_ORDER) {
    if (code == SEPARATOR) continue;
    EditorCommand& command = commands[code];
    if (ask_slot(ui, out, command.name, "( Primary ): ", command.primary)) break;
    if (ask_slot(ui, out, command.name, "(Secondary): ", command.secondary)) break;
  }
  out.write("\r\n\r\nPress a key to invoke full screen key editor ");
  out.place_cursor();
  read_key(ui.console);
}

}  // namespace korvane::keyinstall
